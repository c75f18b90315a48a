/*
 * Defines typed keys for reading device features: the name says which feature, and the template
 * argument fixes the type of the result. InputDevice::TryGetFeatureValue takes such a key together
 * with an output of the same type, so reading trigger into a bool does not compile.
 */
#pragma once
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Names a feature of a device and the type it is read as.
template <class T>
struct FeatureUsage {
    // A view, not a copy: the text must outlive the key. The string literals below last for the
    // whole program.
    std::string_view name;
};

namespace CommonUsages {
// Features read as on or off. Being inline, each constant is one object shared by all sources that
// include this header.
inline constexpr FeatureUsage<bool> primaryButton{"primaryButton"};
inline constexpr FeatureUsage<bool> primaryTouch{"primaryTouch"};
inline constexpr FeatureUsage<bool> secondaryButton{"secondaryButton"};
inline constexpr FeatureUsage<bool> secondaryTouch{"secondaryTouch"};
inline constexpr FeatureUsage<bool> gripButton{"gripButton"};
inline constexpr FeatureUsage<bool> triggerButton{"triggerButton"};
inline constexpr FeatureUsage<bool> menuButton{"menuButton"};
inline constexpr FeatureUsage<bool> primary2DAxisClick{"primary2DAxisClick"};
inline constexpr FeatureUsage<bool> primary2DAxisTouch{"primary2DAxisTouch"};
inline constexpr FeatureUsage<bool> secondary2DAxisClick{"secondary2DAxisClick"};
inline constexpr FeatureUsage<bool> secondary2DAxisTouch{"secondary2DAxisTouch"};
inline constexpr FeatureUsage<bool> userPresence{"userPresence"};

// Features read as a single number. Here indexTouch and thumbTouch are floats, unlike the bool
// touches above.
inline constexpr FeatureUsage<float> trigger{"trigger"};
inline constexpr FeatureUsage<float> grip{"grip"};
inline constexpr FeatureUsage<float> indexTouch{"indexTouch"};
inline constexpr FeatureUsage<float> thumbTouch{"thumbTouch"};
inline constexpr FeatureUsage<float> batteryLevel{"batteryLevel"};

inline constexpr FeatureUsage<glm::vec2> primary2DAxis{"primary2DAxis"};
inline constexpr FeatureUsage<glm::vec2> secondary2DAxis{"secondary2DAxis"};

// Position and both velocities share one vector type, so the compiler cannot catch one being used
// for another.
inline constexpr FeatureUsage<glm::vec3> devicePosition{"devicePosition"};
inline constexpr FeatureUsage<glm::vec3> deviceVelocity{"deviceVelocity"};
inline constexpr FeatureUsage<glm::vec3> deviceAngularVelocity{"deviceAngularVelocity"};

inline constexpr FeatureUsage<glm::quat> deviceRotation{"deviceRotation"};
}  // namespace CommonUsages

}  // namespace engine
