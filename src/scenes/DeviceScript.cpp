/*
 * Turns a JSON script into simulated XR devices and replays its timed changes on them. Load reads
 * the file, limits its size and nesting and hands the parsed document to Parse, which checks every
 * entry and fills the rig and the timeline; the helpers stop at the first problem by throwing
 * Invalid, which Parse turns into the error text. Connect then creates one device per rig entry
 * and rewinds the timeline, and ApplyDue moves a cursor forward through it. Connect has to come
 * before ApplyDue, because rig and connected are paired by index.
 */
#include "scenes/DeviceScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/JsonNesting.h"
#include "engine/RegularFile.h"
#include "engine/Text.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"

namespace game {
namespace {
using json = nlohmann::json;
using C = engine::InputDeviceCharacteristics;
using FeatureValue = engine::XRDevice::FeatureValue;

// Decides both the JSON shape that ParseValue accepts and the variant alternative that it and
// RestValue return, so the two must agree on the type for each kind.
enum class Kind { Bool, Float, Vec2, Vec3, Rotation };

// Which devices report the feature from the start; the others get it only from the script.
enum class Carrier { Any, Controller, Headset, ScriptOnly };

struct FeatureInfo {
    std::string_view name;
    Kind kind;
    Carrier carrier;
};

// Drives both parsing and the resting state: a script may only set features listed here, and
// Connect gives each device the rows its carrier matches. Names must be unique, since FindFeature
// stops at the first match. A ScriptOnly row such as batteryLevel stays unset on a device until a
// change supplies it.
constexpr std::array kFeatures{
    FeatureInfo{"primaryButton", Kind::Bool, Carrier::Controller},
    FeatureInfo{"primaryTouch", Kind::Bool, Carrier::Controller},
    FeatureInfo{"secondaryButton", Kind::Bool, Carrier::Controller},
    FeatureInfo{"secondaryTouch", Kind::Bool, Carrier::Controller},
    FeatureInfo{"gripButton", Kind::Bool, Carrier::Controller},
    FeatureInfo{"triggerButton", Kind::Bool, Carrier::Controller},
    FeatureInfo{"menuButton", Kind::Bool, Carrier::Controller},
    FeatureInfo{"primary2DAxisClick", Kind::Bool, Carrier::Controller},
    FeatureInfo{"primary2DAxisTouch", Kind::Bool, Carrier::Controller},
    FeatureInfo{"secondary2DAxisClick", Kind::Bool, Carrier::Controller},
    FeatureInfo{"secondary2DAxisTouch", Kind::Bool, Carrier::Controller},
    FeatureInfo{"userPresence", Kind::Bool, Carrier::Headset},
    FeatureInfo{"trigger", Kind::Float, Carrier::Controller},
    FeatureInfo{"grip", Kind::Float, Carrier::Controller},
    FeatureInfo{"indexTouch", Kind::Float, Carrier::Controller},
    FeatureInfo{"thumbTouch", Kind::Float, Carrier::Controller},
    FeatureInfo{"batteryLevel", Kind::Float, Carrier::ScriptOnly},
    FeatureInfo{"primary2DAxis", Kind::Vec2, Carrier::Controller},
    FeatureInfo{"secondary2DAxis", Kind::Vec2, Carrier::Controller},
    FeatureInfo{"devicePosition", Kind::Vec3, Carrier::Any},
    FeatureInfo{"deviceVelocity", Kind::Vec3, Carrier::Any},
    FeatureInfo{"deviceAngularVelocity", Kind::Vec3, Carrier::Any},
    FeatureInfo{"deviceRotation", Kind::Rotation, Carrier::Any},
};

// Keep the 11 in step with the rows: too many rows do not compile, but too few would leave blank
// entries whose empty name matches an empty string in a script.
constexpr std::array<std::pair<std::string_view, C>, 11> kCharacteristics{{
    {"HeadMounted", C::HeadMounted},
    {"Camera", C::Camera},
    {"HeldInHand", C::HeldInHand},
    {"HandTracking", C::HandTracking},
    {"EyeTracking", C::EyeTracking},
    {"TrackedDevice", C::TrackedDevice},
    {"Controller", C::Controller},
    {"TrackingReference", C::TrackingReference},
    {"Left", C::Left},
    {"Right", C::Right},
    {"Simulated", C::Simulated},
}};

// Matches the exact spelling, case included. The result points into the constant table, so it
// stays valid for the whole run; null means the name is unknown.
const FeatureInfo* FindFeature(std::string_view name) {
    for (const auto& f : kFeatures)
        if (f.name == name) return &f;
    return nullptr;
}

// The type of each returned expression selects the variant alternative, so 0.0f must stay a float.
// The name matters only for booleans, where userPresence alone starts as true.
FeatureValue RestValue(Kind kind, std::string_view name) {
    switch (kind) {
        case Kind::Bool:
            // Someone wears the headset during a run.
            return name == "userPresence";
        case Kind::Float:
            return 0.0f;
        case Kind::Vec2:
            return glm::vec2(0.0f);
        case Kind::Vec3:
            return glm::vec3(0.0f);
        case Kind::Rotation:
            // glm's constructor takes w first, so this is the identity rotation.
            return glm::quat(1, 0, 0, 0);
    }
    return false;
}

// Tests characteristics rather than names, so a device marked both Controller and HeadMounted
// starts with the features of both groups.
bool CarriesAtRest(C characteristics, Carrier carrier) {
    switch (carrier) {
        case Carrier::Any:
            return true;
        case Carrier::Controller:
            return engine::HasAllCharacteristics(characteristics, C::Controller);
        case Carrier::Headset:
            return engine::HasAllCharacteristics(characteristics, C::HeadMounted);
        case Carrier::ScriptOnly:
            return false;
    }
    return false;
}

// The usage's type is deduced from the alternative the variant holds, so the key and the value
// written to the device always agree in type.
void SetFeature(engine::XRDevice& device, std::string_view name, const FeatureValue& value) {
    std::visit(
        [&](const auto& v) {
            device.SetFeatureValue(engine::FeatureUsage<std::decay_t<decltype(v)>>{name}, v);
        },
        value);
}

// Raised with a message; caught by Parse and turned into its error text.
struct Invalid {
    std::string message;
};

// Being noreturn lets callers use a checked pointer or value right after the check, and lets
// ParseValue end in a call to it without a return.
[[noreturn]] void Fail(std::string message) {
    throw Invalid{std::move(message)};
}

// Names from the file are echoed in messages; they only have to be recognisable there.
constexpr size_t kMaxNameBytesShown = 64;

std::string Quoted(std::string_view text) {
    return "\"" + engine::EscapeForTerminal(text, kMaxNameBytesShown) + "\"";
}

// "an object", "a number", ...: how a message names a value it does not print.
std::string KindOf(const json& value) {
    switch (value.type()) {
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::string:
            return "a string";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::null:
            return "null";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        // Reached by the library's remaining types, binary and discarded.
        default:
            return "a value of another kind";
    }
}

// A misspelt key becomes an error instead of being silently ignored. Callers first make sure the
// value is an object.
void CheckKeys(const json& object, std::initializer_list<std::string_view> allowed,
               const std::string& where) {
    for (const auto& [key, value] : object.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            Fail(fmt::format("{}: unknown key {}", where, Quoted(key)));
}

// Returns a reference into the document, so the result must not outlive it. A key whose value is
// null counts as present and is left to the caller's type check.
const json& Required(const json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) Fail(fmt::format("{}: \"{}\" is missing", where, key));
    return *it;
}

// The type check has to come first, because get_ref throws the library's own exception on a
// non-string, and Parse catches only Invalid. A string of blanks passes.
std::string NonEmptyString(const json& value, const std::string& what) {
    if (!value.is_string()) Fail(fmt::format("{} must be a non-empty string, not {}", what, KindOf(value)));
    if (value.get_ref<const std::string&>().empty()) Fail(fmt::format("{} must be a non-empty string", what));
    return value.get<std::string>();
}

// The range is checked as a double, before the narrowing to float. The limit itself is allowed:
// 1000000 passes and 1000001 fails.
float FiniteNumber(const json& value, const std::string& what) {
    if (!value.is_number()) Fail(fmt::format("{} must be a number, not {}", what, KindOf(value)));
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e6)
        Fail(fmt::format("{} must be a finite number within ±1e6", what));
    return static_cast<float>(d);
}

// The exact length is enforced here, so callers can index the result up to count - 1 without
// checks of their own.
std::vector<float> Numbers(const json& value, size_t count, const std::string& what) {
    if (!value.is_array())
        Fail(fmt::format("{} must be an array of {} numbers, not {}", what, count, KindOf(value)));
    if (value.size() != count)
        Fail(fmt::format("{} must be an array of {} numbers, not of {}", what, count, value.size()));
    std::vector<float> out;
    for (const auto& n : value)
        out.push_back(FiniteNumber(n, what));
    return out;
}

FeatureValue ParseValue(const json& value, const FeatureInfo& feature, const std::string& where) {
    const std::string what = fmt::format("{}: the value of \"{}\"", where, feature.name);
    switch (feature.kind) {
        case Kind::Bool:
            if (!value.is_boolean())
                Fail(fmt::format("{} must be true or false, not {}", what, KindOf(value)));
            return value.get<bool>();
        case Kind::Float:
            return FiniteNumber(value, what);
        case Kind::Vec2: {
            const auto v = Numbers(value, 2, what);
            return glm::vec2(v[0], v[1]);
        }
        case Kind::Vec3: {
            const auto v = Numbers(value, 3, what);
            return glm::vec3(v[0], v[1], v[2]);
        }
        case Kind::Rotation: {
            // The order is w first, as in glm's constructor. For example, [2, 0, 0, 0] has length
            // 2 and is normalized to the identity (1, 0, 0, 0), so scripts need not supply unit
            // quaternions.
            const auto v = Numbers(value, 4, what + " ([w, x, y, z])");
            const glm::quat q(v[0], v[1], v[2], v[3]);
            // A length of 1e-6 or less is refused because [0, 0, 0, 0] describes no orientation.
            // The negated comparison would also refuse NaN.
            if (!(glm::length(q) > 1e-6f)) Fail(what + " must not be a zero rotation");
            return glm::normalize(q);
        }
    }
    Fail(what + " has an unknown type");
}

// The manufacturer may be absent or empty, the name may not. An empty characteristics list is
// valid and leaves None, so such a device rests with only the Carrier::Any features, its pose and
// velocities.
DeviceScript::Device ParseDevice(const json& entry, const std::string& where) {
    if (!entry.is_object()) Fail(fmt::format("{} must be an object, not {}", where, KindOf(entry)));
    CheckKeys(entry, {"name", "manufacturer", "characteristics"}, where);
    DeviceScript::Device device;
    device.name = NonEmptyString(Required(entry, "name", where), where + ": \"name\"");
    if (const auto it = entry.find("manufacturer"); it != entry.end()) {
        if (!it->is_string())
            Fail(fmt::format("{}: \"manufacturer\" must be a string, not {}", where, KindOf(*it)));
        device.manufacturer = it->get<std::string>();
    }
    const json& list = Required(entry, "characteristics", where);
    if (!list.is_array())
        Fail(fmt::format("{}: \"characteristics\" must be an array of names, not {}", where, KindOf(list)));
    for (size_t i = 0; i < list.size(); ++i) {
        const json& name = list[i];
        if (!name.is_string())
            Fail(fmt::format("{}: characteristics[{}] must be a characteristic's name, not {}", where, i,
                             KindOf(name)));
        const auto& text = name.get_ref<const std::string&>();
        const auto known = std::find_if(kCharacteristics.begin(), kCharacteristics.end(),
                                        [&](const auto& c) { return c.first == text; });
        if (known == kCharacteristics.end())
            Fail(fmt::format("{}: unknown characteristic {}", where, Quoted(text)));
        // The flags are combined with OR, so a repeated name changes nothing.
        device.characteristics |= known->second;
    }
    return device;
}

// An entry is either a rename or a feature with a value, never both. The device names must be
// complete before this is called, so Parse reads the whole rig first.
DeviceScript::Change ParseChange(const json& entry, const std::string& where,
                                 const std::set<std::string>& devices) {
    if (!entry.is_object()) Fail(fmt::format("{} must be an object, not {}", where, KindOf(entry)));
    CheckKeys(entry, {"t", "device", "feature", "value", "rename"}, where);
    DeviceScript::Change change;
    const json& t = Required(entry, "t", where);
    // is_number has to be tested first, since get<double> throws the library's own exception on
    // other types. There is no upper limit: a change later than the end of the run is simply not
    // reached.
    if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0)
        Fail(where + ": \"t\" must be a number of seconds, 0 or more");
    change.time = t.get<double>();
    change.device = NonEmptyString(Required(entry, "device", where), where + ": \"device\"");
    // Refusing unknown devices here is what lets ApplyDue expect its search of the rig to find a
    // match.
    if (!devices.contains(change.device))
        Fail(fmt::format("{}: no device is named {}", where, Quoted(change.device)));
    if (const auto rename = entry.find("rename"); rename != entry.end()) {
        if (entry.contains("feature") || entry.contains("value"))
            Fail(where + ": a \"rename\" entry has no \"feature\" or \"value\"");
        change.rename = NonEmptyString(*rename, where + ": \"rename\"");
        // Feature and value keep their defaults here, so code that reads a change must test rename
        // before using them, as ApplyDue does.
        return change;
    }
    change.feature = NonEmptyString(Required(entry, "feature", where), where + ": \"feature\"");
    // The feature is checked against the table but not against the device's characteristics, so a
    // script may give a headset a trigger value.
    const FeatureInfo* feature = FindFeature(change.feature);
    if (!feature) Fail(fmt::format("{}: unknown feature {}", where, Quoted(change.feature)));
    change.value = ParseValue(Required(entry, "value", where), *feature, where);
    return change;
}

std::vector<DeviceScript::Device> DefaultRig() {
    return {
        {"Headset", "Simulated", C::HeadMounted | C::TrackedDevice},
        {"Left Controller", "Simulated", C::HeldInHand | C::TrackedDevice | C::Controller | C::Left},
        {"Right Controller", "Simulated", C::HeldInHand | C::TrackedDevice | C::Controller | C::Right},
    };
}
}  // namespace

DeviceScript::DeviceScript() : rig(DefaultRig()) {}

// On success the error string is left untouched, so callers judge by the returned optional and not
// by the text.
std::optional<DeviceScript> DeviceScript::Parse(const json& document, std::string& error) {
    try {
        if (!document.is_object()) Fail("the script must be a JSON object, not " + KindOf(document));
        CheckKeys(document, {"devices", "frames"}, "the script");
        DeviceScript script;
        if (const auto it = document.find("devices"); it != document.end()) {
            if (!it->is_array()) Fail("\"devices\" must be an array, not " + KindOf(*it));
            // A given list replaces the default rig instead of extending it. An empty list is
            // valid and leaves no devices, and then any entry in "frames" fails because its device
            // name is unknown.
            script.rig.clear();
            for (size_t i = 0; i < it->size(); ++i)
                script.rig.push_back(ParseDevice((*it)[i], fmt::format("devices[{}]", i)));
        }
        std::set<std::string> names;
        // Changes address devices by name, so a second device with the same name could never be
        // reached. The set built here also serves as ParseChange's list of known names.
        for (size_t i = 0; i < script.rig.size(); ++i)
            if (!names.insert(script.rig[i].name).second)
                Fail(fmt::format("devices[{}]: the name {} is used twice", i, Quoted(script.rig[i].name)));
        if (const auto it = document.find("frames"); it != document.end()) {
            if (!it->is_array()) Fail("\"frames\" must be an array, not " + KindOf(*it));
            for (size_t i = 0; i < it->size(); ++i)
                script.timeline.push_back(ParseChange((*it)[i], fmt::format("frames[{}]", i), names));
        }
        // ApplyDue stops at the first change that is not due, so the timeline must be sorted.
        // Stability matters when entries share a time: with a press and then a release at 0.5, the
        // release still comes last and wins.
        std::stable_sort(script.timeline.begin(), script.timeline.end(),
                         [](const Change& a, const Change& b) { return a.time < b.time; });
        return script;
    } catch (const Invalid& invalid) {
        error = invalid.message;
        return std::nullopt;
    }
}

// The checks run from cheap to costly: file type and size, nesting depth, JSON syntax, then the
// script's own rules. Each failure names the file in the error and returns nothing.
std::optional<DeviceScript> DeviceScript::Load(const std::filesystem::path& file, std::string& error) {
    const std::string name = "'" + engine::EscapeForTerminal(file.string()) + "'";
    const engine::FileRead read = engine::ReadRegularFile(file, kMaxFileBytes);
    if (read.status != engine::FileReadStatus::Ok) {
        error = name + " " + read.problem;
        return std::nullopt;
    }
    // Works on the raw text, so a document that nests too deeply is refused before the parser
    // builds a tree from it.
    if (const std::string where = engine::FindJsonNestedDeeperThan(read.text); !where.empty()) {
        error = fmt::format("{}: {} nests deeper than {} levels", name, where, engine::kMaxJsonNesting);
        return std::nullopt;
    }
    // The last argument turns the parser's exceptions off; bad syntax gives a discarded value
    // instead, which is tested next.
    const json document = json::parse(read.text, nullptr, false);
    if (document.is_discarded()) {
        error = name + " is not valid JSON";
        return std::nullopt;
    }
    auto script = Parse(document, error);
    if (!script) error = name + ": " + error;
    return script;
}

// Starts the script from its beginning: the list is emptied and the cursor set back to 0, so every
// change becomes due again.
void DeviceScript::Connect(engine::XRDevices& xr) {
    connected.clear();
    nextChange = 0;
    for (const Device& d : rig) {
        // A simulated controller takes haptic impulses on one channel, as the headset's do.
        std::optional<engine::HapticCapabilities> haptics;
        // Other devices leave the optional empty and so are added without haptic capabilities.
        if (engine::HasAllCharacteristics(d.characteristics, C::Controller))
            haptics = engine::HapticCapabilities{1, true};
        auto device = xr.AddDevice({.name = d.name,
                                    .manufacturer = d.manufacturer,
                                    .characteristics = d.characteristics,
                                    .haptics = haptics});
        for (const auto& f : kFeatures)
            if (CarriesAtRest(d.characteristics, f.carrier))
                SetFeature(*device, f.name, RestValue(f.kind, f.name));
        // Devices are appended in rig order, which keeps connected[i] the device of rig[i];
        // ApplyDue and ConnectedDevice both rely on that.
        connected.push_back(std::move(device));
    }
}

// Each change is applied once, as the cursor only moves forward here. If time jumps from 0 to 2,
// all changes between are applied in order and the last value for a feature remains. With the
// slack, a frame at 0.4999995 already applies a change set for 0.5.
void DeviceScript::ApplyDue(double now) {
    // Frame start times are sums of float steps; a change at 0.5 s must not slip a frame.
    constexpr double kSlack = 1e-6;
    for (; nextChange < timeline.size() && timeline[nextChange].time <= now + kSlack; ++nextChange) {
        const Change& change = timeline[nextChange];
        // Searches the rig's names, which a rename never alters, so later entries still find the
        // device by its first name.
        const auto it =
            std::find_if(rig.begin(), rig.end(), [&](const Device& d) { return d.name == change.device; });
        const auto index = static_cast<size_t>(it - rig.begin());
        // Before Connect the list is empty and every due change is skipped, while the cursor still
        // moves past it.
        if (index >= connected.size()) continue;
        if (change.rename)
            connected[index]->SetName(*change.rename);
        else
            SetFeature(*connected[index], change.feature, change.value);
    }
}

// Looks at the characteristics in the rig and returns the first match in rig order, so with two
// right controllers the one listed first is chosen. Before Connect the result is null.
std::shared_ptr<engine::XRDevice> DeviceScript::ConnectedDevice(C characteristics) const {
    for (size_t i = 0; i < connected.size() && i < rig.size(); ++i)
        if (engine::HasAllCharacteristics(rig[i].characteristics, characteristics)) return connected[i];
    return nullptr;
}

}  // namespace game
