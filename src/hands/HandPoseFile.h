#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "hands/HandPose.h"

namespace Torvik {

// Hand poses kept as JSON files, one pose per file named "<pose name>.asset":
//   {"PoseName": "Closed",
//    "Joints": {"WristJoint": {"TransformName": "Wrist", "LocalPosition": [0, 0, 0],
//                              "LocalRotation": {"x": 0, "y": 0, "z": 0, "w": 1}},
//               "ThumbJoints": [ ...joints, root to tip... ], "IndexJoints": [...], ...}}
// A finger list that is absent reads as empty. Writing goes through a temporary file that is
// renamed over the old one, so an interrupted save leaves the old pose in place.
class HandPoseFile {
public:
    static constexpr const char* Extension = ".asset";

    // The pose, or nothing with the reason in `error` (missing file, bad JSON, a joint that is not
    // finite or has a zero rotation).
    static std::optional<HandPose> Read(const std::filesystem::path& path, std::string* error);
    static bool Write(const HandPose& pose, const std::filesystem::path& path, std::string* error);

    // Registers every pose file of a folder as a HandPose asset named after its file; a file that
    // cannot be read is warned about and skipped. Returns how many were registered.
    static int RegisterFolder(const std::filesystem::path& folder);
};

}  // namespace Torvik
