/*
 * Merges meshes, measures them and generates basic shapes. Shapes are built by shared helpers that
 * append to the vertex, normal and uv arrays in step, so one index serves all three. Vertices must
 * be added before the triangles that use them, because AddTriangle reads their positions and
 * normals to choose the winding.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/Debug.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Create(std::string meshName) {
    return std::make_shared<Mesh>(std::move(meshName));
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return Bounds();
    // Seeded with a real vertex, as a default box would pull in the origin. The box is recomputed
    // by a full scan on each call.
    Bounds b(vertices.front(), Vector3(0.0f));
    for (const Vector3& v : vertices)
        b.Encapsulate(v);
    return b;
}

void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    normals.clear();
    uv.clear();
    MarkModified();
}

// Replaces this mesh's contents with the joined parts; a list without usable parts leaves it
// empty. The result is built aside in merged, so this mesh may itself be one of the parts and is
// still intact while being read.
void Mesh::CombineMeshes(const std::vector<CombineInstance>& combine, bool /*mergeSubMeshes*/,
                         bool useMatrices) {
    std::vector<const CombineInstance*> parts;
    for (size_t i = 0; i < combine.size(); ++i) {
        if (!combine[i].mesh) {
            Debug::LogWarning("Combine mesh instance " + std::to_string(i) + " has no mesh and was skipped");
            continue;
        }
        parts.push_back(&combine[i]);
    }
    // Normals and uvs are kept only when every part has one per vertex. A gap in one part would
    // shift the entries of the parts after it away from their vertices.
    bool allNormals = !parts.empty(), allUv = !parts.empty();
    for (const CombineInstance* part : parts) {
        const Mesh& m = *part->mesh;
        allNormals = allNormals && m.normals.size() == m.vertices.size();
        allUv = allUv && m.uv.size() == m.vertices.size();
    }

    Mesh merged(name);
    for (const CombineInstance* part : parts) {
        const Mesh& m = *part->mesh;
        Matrix4x4 matrix = useMatrices ? part->transform : Matrix4x4(1.0f);
        // The inverse transpose keeps normals perpendicular to surfaces under uneven scale. With
        // scale (2, 1, 1), a normal of (0.707, 0.707, 0) becomes about (0.447, 0.894, 0) once
        // normalised.
        glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(matrix));
        // Taken before this part's vertices are added. After a first part of 24 vertices, index 0
        // of the second becomes 24.
        int offset = merged.vertexCount();
        for (const Vector3& v : m.vertices)
            merged.vertices.push_back(Vector3(matrix * Vector4(v, 1.0f)));
        // One or two leftover indices at the end do not form a triangle and are ignored.
        for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
            const int* corner = &m.triangles[t];
            bool valid = true;
            // Checked against the part's own count before the offset is added, since a bad index
            // could otherwise land on another part's vertex.
            for (int k = 0; k < 3; ++k)
                valid = valid && corner[k] >= 0 && corner[k] < m.vertexCount();
            if (!valid) {
                Debug::LogWarning("Mesh \"" + m.name +
                                  "\" has a triangle index out of range; the triangle was dropped");
                continue;
            }
            for (int k = 0; k < 3; ++k)
                merged.triangles.push_back(corner[k] + offset);
        }
        if (allNormals)
            for (const Vector3& n : m.normals)
                merged.normals.push_back(Normalized(normalMatrix * n));
        if (allUv) merged.uv.insert(merged.uv.end(), m.uv.begin(), m.uv.end());
    }
    vertices = std::move(merged.vertices);
    triangles = std::move(merged.triangles);
    normals = std::move(merged.normals);
    uv = std::move(merged.uv);
    MarkModified();
}

namespace {

// Appends a vertex and returns its index.
int AddVertex(Mesh& mesh, const Vector3& position, const Vector3& normal, const Vector2& uv) {
    mesh.vertices.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uv.push_back(uv);
    return mesh.vertexCount() - 1;
}

// A triangle wound counter-clockwise as seen from the side its corners' normals face.
void AddTriangle(Mesh& mesh, int a, int b, int c) {
    const Vector3 normal = mesh.normals[static_cast<size_t>(a)] + mesh.normals[static_cast<size_t>(b)] +
                           mesh.normals[static_cast<size_t>(c)];
    // The cross product points to the side from which a, b, c run counter-clockwise. If that
    // opposes the summed normals, swapping b and c reverses it. Callers therefore need not care
    // about corner order.
    const Vector3 face = Cross(mesh.vertices[static_cast<size_t>(b)] - mesh.vertices[static_cast<size_t>(a)],
                               mesh.vertices[static_cast<size_t>(c)] - mesh.vertices[static_cast<size_t>(a)]);
    if (Dot(face, normal) < 0.0f) std::swap(b, c);
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
}

// Corners must follow the outline, because the quad is split along the diagonal from a to c.
void AddQuad(Mesh& mesh, int a, int b, int c, int d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

// A surface of revolution about y, ring by ring from the bottom: `ring` gives each ring's height,
// radius and the vertical and horizontal parts of its normal.
template <class RingFn>
void AddRevolved(Mesh& mesh, int segments, int ringCount, RingFn&& ring) {
    // The mesh may already hold vertices, so ring indices count from here.
    const int first = mesh.vertexCount();
    for (int r = 0; r <= ringCount; ++r) {
        float y = 0.0f, radius = 0.0f, normalY = 0.0f, horizontal = 0.0f;
        ring(r, y, radius, normalY, horizontal);
        // Each ring has segments + 1 vertices: the last closes the circle at the first one's place
        // but carries u = 1 instead of 0, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2.0f * PI * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 around(std::cos(angle), 0.0f, std::sin(angle));
            AddVertex(mesh, Vector3(around.x * radius, y, around.z * radius),
                      Normalized(Vector3(around.x * horizontal, normalY, around.z * horizontal)),
                      Vector2(static_cast<float>(s) / static_cast<float>(segments),
                              static_cast<float>(r) / static_cast<float>(ringCount)));
        }
    }
    const int stride = segments + 1;
    for (int r = 0; r < ringCount; ++r)
        for (int s = 0; s < segments; ++s) {
            // Vertex b sits directly above a in the next ring. With 4 segments and first 0, the
            // stride is 5, so r 1 and s 2 give a 7 and b 12.
            const int a = first + r * stride + s;
            const int b = a + stride;
            // Skip the degenerate triangles at the poles.
            if (mesh.vertices[static_cast<size_t>(a)] == mesh.vertices[static_cast<size_t>(a + 1)])
                AddTriangle(mesh, a, b + 1, b);
            else if (mesh.vertices[static_cast<size_t>(b)] == mesh.vertices[static_cast<size_t>(b + 1)])
                AddTriangle(mesh, a, a + 1, b);
            else
                AddQuad(mesh, a, a + 1, b + 1, b);
        }
}

// Adds a disc as a fan around a centre vertex, with facing 1 for up and -1 for down. It has its
// own rim vertices because the side's normals point outwards, and sharing them would smooth the
// edge.
void AddCap(Mesh& mesh, float y, float radius, int segments, float facing) {
    const Vector3 normal(0.0f, facing, 0.0f);
    const int centre = AddVertex(mesh, Vector3(0.0f, y, 0.0f), normal, Vector2(0.5f));
    const int first = mesh.vertexCount();
    for (int s = 0; s <= segments; ++s) {
        const float angle = 2.0f * PI * static_cast<float>(s) / static_cast<float>(segments);
        AddVertex(mesh, Vector3(std::cos(angle) * radius, y, std::sin(angle) * radius), normal,
                  Vector2(0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)));
    }
    for (int s = 0; s < segments; ++s)
        AddTriangle(mesh, centre, first + s, first + s + 1);
}

int AtLeast(int value, int minimum) {
    return value < minimum ? minimum : value;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Cube(float size) {
    auto mesh = Create("Cube");
    const float h = size * 0.5f;
    const Vector3 axes[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            // Four new vertices per face, 24 in all, keep the normals flat. For size 2 and the +x
            // face, c is (1, 0, 0), u is (0, 1, 0) and v is (0, 0, 1), so the first corner is (1,
            // -1, -1).
            const Vector3 n = axes[axis] * sign;
            const Vector3 u = axes[(axis + 1) % 3] * h;
            const Vector3 v = axes[(axis + 2) % 3] * h;
            const Vector3 c = n * h;
            const int a = AddVertex(*mesh, c - u - v, n, Vector2(0, 0));
            const int b = AddVertex(*mesh, c + u - v, n, Vector2(1, 0));
            const int d = AddVertex(*mesh, c + u + v, n, Vector2(1, 1));
            const int e = AddVertex(*mesh, c - u + v, n, Vector2(0, 1));
            AddQuad(*mesh, a, b, d, e);
        }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    auto mesh = Create("Sphere");
    // Three segments are the fewest that enclose a volume, and two bands put one ring between the
    // poles.
    segments = AtLeast(segments, 3);
    rings = AtLeast(rings, 2);
    AddRevolved(
        *mesh, segments, rings, [&](int r, float& y, float& ringRadius, float& normalY, float& horizontal) {
            const float polar = PI * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the bottom
            // On a sphere the position relative to the centre is the unit normal times the radius,
            // so both come from the same angle.
            normalY = -std::cos(polar);
            horizontal = std::sin(polar);
            y = radius * normalY;
            ringRadius = radius * horizontal;
        });
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
    auto mesh = Create("Capsule");
    segments = AtLeast(segments, 3);
    rings = AtLeast(rings, 2);
    // The height includes both round ends: height 2 and radius 0.5 leave 0.5 on each side of the
    // middle. A height below twice the radius is clamped to 0 here and yields a sphere.
    const float halfBody = std::max(height * 0.5f - radius, 0.0f);
    // One band: the lower half-sphere, then the upper; the straight part spans the two middle rings.
    const int half = rings / 2 > 0 ? rings / 2 : 1;
    // An odd ring count is rounded down by the halving: rings 5 gives half 2, and the extra band
    // for the straight part makes 5 bands.
    const int total = 2 * half + 1;
    AddRevolved(
        *mesh, segments, total, [&](int r, float& y, float& ringRadius, float& normalY, float& horizontal) {
            const bool upper = r > half;
            // Repeats the equator step for the first upper ring. With half 2, r 2 and r 3 both get
            // step 2 and polar PI/2, one at -halfBody and the other at +halfBody.
            const int step = upper ? r - 1 : r;
            const float polar = 0.5f * PI * static_cast<float>(step) / static_cast<float>(half);  // 0..PI
            normalY = -std::cos(polar);
            horizontal = std::sin(polar);
            y = radius * normalY + (upper ? halfBody : -halfBody);
            ringRadius = radius * horizontal;
        });
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto mesh = Create("Cylinder");
    segments = AtLeast(segments, 3);
    const float h = height * 0.5f;
    // A single band between two rings of equal radius, with level normals, forms the open side;
    // the caps close it.
    AddRevolved(*mesh, segments, 1,
                [&](int r, float& y, float& ringRadius, float& normalY, float& horizontal) {
                    y = r == 0 ? -h : h;
                    ringRadius = radius;
                    normalY = 0.0f;
                    horizontal = 1.0f;
                });
    AddCap(*mesh, h, radius, segments, 1.0f);
    AddCap(*mesh, -h, radius, segments, -1.0f);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad(float size) {
    auto mesh = Create("Quad");
    const float h = size * 0.5f;
    // The face looks along -z. The corners below run counter-clockwise as seen from +z, so
    // AddTriangle reverses both triangles.
    const Vector3 n(0.0f, 0.0f, -1.0f);
    const int a = AddVertex(*mesh, Vector3(-h, -h, 0), n, Vector2(0, 0));
    const int b = AddVertex(*mesh, Vector3(h, -h, 0), n, Vector2(1, 0));
    const int c = AddVertex(*mesh, Vector3(h, h, 0), n, Vector2(1, 1));
    const int d = AddVertex(*mesh, Vector3(-h, h, 0), n, Vector2(0, 1));
    AddQuad(*mesh, a, b, c, d);
    return mesh;
}

}  // namespace engine
