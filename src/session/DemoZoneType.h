#pragma once

namespace game {

// What a volume of the demonstration scene does with what enters it.
enum class DemoZoneType { NextAudio, PreviousAudio, TagDetector };

}  // namespace game
