#include <cstdio>

int main() {
    std::puts("torvik-arena");
    return 0;
}
