/*
 * Converts hand poses to and from JSON and registers whole folders of them as assets. The
 * conversion helpers report bad content by throwing, and Read turns that into an empty result with
 * a message, so one bad file does not stop RegisterFolder. Write builds the full text in a
 * temporary file first and touches the real path only with the final rename.
 */
#include "hands/HandPoseFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Resources.h"

namespace Torvik {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// The order must match the array in ListNamed, since both are read with the same index; a new list
// also means raising the loop limits of 6.
const char* const kFingerLists[] = {"ThumbJoints", "IndexJoints", "MiddleJoints",
                                    "RingJoints",  "PinkyJoints", "OtherJoints"};

std::vector<FingerJoint>& ListNamed(HandPoseDefinition& pose, int index) {
    std::vector<FingerJoint>* lists[] = {&pose.ThumbJoints, &pose.IndexJoints, &pose.MiddleJoints,
                                         &pose.RingJoints,  &pose.PinkyJoints, &pose.OtherJoints};
    // The index is not checked; callers stay within 0 to 5.
    return *lists[index];
}

json JointToJson(const FingerJoint& joint) {
    const auto& p = joint.LocalPosition;
    const auto& q = joint.LocalRotation;
    return json{{"TransformName", joint.TransformName},
                {"LocalPosition", {p.x, p.y, p.z}},
                {"LocalRotation", {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}}};
}

// Throws json exceptions for wrong types; the caller turns them into an error.
FingerJoint JointFromJson(const json& j) {
    FingerJoint joint;
    joint.TransformName = j.at("TransformName").get<std::string>();
    const json& p = j.at("LocalPosition");
    if (!p.is_array() || p.size() != 3) throw std::runtime_error("LocalPosition needs three numbers");
    joint.LocalPosition = engine::Vector3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    // The file stores the parts by name, while the constructor takes w first.
    const json& q = j.at("LocalRotation");
    joint.LocalRotation = engine::Quaternion(q.at("w").get<float>(), q.at("x").get<float>(),
                                             q.at("y").get<float>(), q.at("z").get<float>());
    // Checked before the length is used, because a NaN length would pass the comparison with 1e-6
    // below.
    if (!engine::IsFinite(joint.LocalPosition) || !engine::IsFinite(joint.LocalRotation))
        throw std::runtime_error("joint \"" + joint.TransformName + "\" is not finite");
    const float length = glm::length(joint.LocalRotation);
    if (length < 1e-6f) throw std::runtime_error("joint \"" + joint.TransformName + "\" has a zero rotation");
    // Stored rotations need not have unit length: x, y, z, w of 0, 0, 0, 2 has length 2 and
    // becomes 0, 0, 0, 1.
    joint.LocalRotation = joint.LocalRotation / length;
    return joint;
}

HandPose PoseFromJson(const json& j) {
    HandPose pose;
    pose.PoseName = j.at("PoseName").get<std::string>();
    const json& joints = j.at("Joints");
    pose.Joints.WristJoint = JointFromJson(joints.at("WristJoint"));
    for (int i = 0; i < 6; ++i) {
        if (!joints.contains(kFingerLists[i])) continue;
        for (const json& joint : joints.at(kFingerLists[i]))
            ListNamed(pose.Joints, i).push_back(JointFromJson(joint));
    }
    return pose;
}

json PoseToJson(const HandPose& pose) {
    json joints{{"WristJoint", JointToJson(pose.Joints.WristJoint)}};
    // ListNamed hands out mutable lists, so a const pose has to be copied before it can be walked
    // by index.
    HandPoseDefinition copy = pose.Joints;
    for (int i = 0; i < 6; ++i) {
        json list = json::array();
        for (const FingerJoint& joint : ListNamed(copy, i))
            list.push_back(JointToJson(joint));
        joints[kFingerLists[i]] = std::move(list);
    }
    return json{{"PoseName", pose.PoseName}, {"Joints", std::move(joints)}};
}

void SetError(std::string* error, std::string text) {
    // Callers that do not want the reason may pass null.
    if (error) *error = std::move(text);
}

}  // namespace

std::optional<HandPose> HandPoseFile::Read(const fs::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open '" + path.string() + "'");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        // An empty file ends up in the handler too, since parsing empty text throws.
        return PoseFromJson(json::parse(text.str()));
    } catch (const std::exception& e) {
        SetError(error, "'" + path.string() + "' is not a hand pose: " + e.what());
        return std::nullopt;
    }
}

bool HandPoseFile::Write(const HandPose& pose, const fs::path& path, std::string* error) {
    std::error_code ec;
    // A bare file name has no parent, so nothing is created and ec stays clear.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) {
        SetError(error, "cannot create '" + path.parent_path().string() + "': " + ec.message());
        return false;
    }
    // The suffix is appended to the whole name, giving "Closed.asset.tmp" in the same folder. That
    // keeps the rename within one directory, and RegisterFolder ignores a leftover because its
    // extension is ".tmp".
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << PoseToJson(pose).dump(2) << '\n';
        // Flushing brings out write errors that buffering would otherwise hide until after the
        // check.
        out.flush();
        if (!out) {
            SetError(error, "cannot write '" + temp.string() + "'");
            fs::remove(temp, ec);
            return false;
        }
    }
    // The block above has closed the stream by now, which matters on Windows, where an open file
    // generally cannot be renamed.
    fs::rename(temp, path, ec);
    if (ec) {
        // The message is built before the clean-up, which overwrites ec.
        SetError(error, "cannot replace '" + path.string() + "': " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

int HandPoseFile::RegisterFolder(const fs::path& folder) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == Extension) files.push_back(entry.path());
    if (ec) {
        engine::Debug::LogWarning("Hand poses: cannot read the folder '" + folder.string() +
                                  "': " + ec.message());
        return 0;
    }
    std::sort(files.begin(), files.end());  // the same order on every machine
    int registered = 0;
    for (const fs::path& file : files) {
        std::string error;
        auto pose = Read(file, &error);
        if (!pose) {
            engine::Debug::LogWarning("Hand poses: skipped " + error);
            continue;
        }
        // The asset name comes from the file, not from the PoseName inside it: "Closed.asset" is
        // registered as "Closed" whatever the JSON says.
        engine::Resources::RegisterAsset<HandPose>(file.stem().string(), std::move(*pose));
        ++registered;
    }
    return registered;
}

}  // namespace Torvik
