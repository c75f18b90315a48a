#pragma once
#include <memory>
#include <string>

namespace engine {

// Shared by an object and every weak reference to it; cleared when the object is destroyed.
struct Lifeline {
    bool alive = true;
};

// Base of scene objects and components: a name, an instance number and the lifeline that weak
// references watch.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId; }
    const std::shared_ptr<Lifeline>& lifeline() const { return life; }
    // False once the object is destroyed (at the end of the frame of its Destroy call).
    bool IsAlive() const { return life->alive; }

protected:
    void MarkDestroyed() { life->alive = false; }

private:
    std::shared_ptr<Lifeline> life;
    int instanceId;
};

}  // namespace engine
