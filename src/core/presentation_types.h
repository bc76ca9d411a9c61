// Presentation enumerations: AudioType (sound effects and music), CameraType
// (camera set-ups; the configuration names the in-game one), MatColorGroup
// and MatType (colour group and kind of a product's material, both written by
// number inside the container record). Plain values, usable anywhere.
#pragma once
#include <cstdint>

#include "core/enum_entry.h"

namespace tt {

enum class AudioType : std::int32_t {
    BackgroundMusic = 0,
    MoneyDropSound = 1,
    MoneyGetterSound = 2,
    TileUnlockSound = 3,
    SupplyGetterSound = 4,
    SupplyDropSound = 5,
};

enum class CameraType : std::int32_t {
    IdleScreenCamera = 0,
    InGameCamera = 1,
    InGameCameraTP = 2,
    InGameFront = 3,
    InGameCross = 4,
    InGamePlayable = 5,
};

enum class MatColorGroup : std::int32_t {
    UNDEFINED = 0,
    RED = 1,
    ORANGE = 2,
    YELLOW = 3,
    GREEN = 4,
    BLUE = 5,
    PURPLE = 6,
};

enum class MatType : std::int32_t {
    Normal = 0,
    Paint = 1,
    Shoe = 2,
    YarnBall = 3,
};

TT_ENUM_NAMES(AudioType, TT_ENUM_ENTRY(AudioType, BackgroundMusic), TT_ENUM_ENTRY(AudioType, MoneyDropSound),
              TT_ENUM_ENTRY(AudioType, MoneyGetterSound), TT_ENUM_ENTRY(AudioType, TileUnlockSound),
              TT_ENUM_ENTRY(AudioType, SupplyGetterSound), TT_ENUM_ENTRY(AudioType, SupplyDropSound));
TT_ENUM_NAMES(CameraType, TT_ENUM_ENTRY(CameraType, IdleScreenCamera),
              TT_ENUM_ENTRY(CameraType, InGameCamera), TT_ENUM_ENTRY(CameraType, InGameCameraTP),
              TT_ENUM_ENTRY(CameraType, InGameFront), TT_ENUM_ENTRY(CameraType, InGameCross),
              TT_ENUM_ENTRY(CameraType, InGamePlayable));
TT_ENUM_NAMES(MatColorGroup, TT_ENUM_ENTRY(MatColorGroup, UNDEFINED), TT_ENUM_ENTRY(MatColorGroup, RED),
              TT_ENUM_ENTRY(MatColorGroup, ORANGE), TT_ENUM_ENTRY(MatColorGroup, YELLOW),
              TT_ENUM_ENTRY(MatColorGroup, GREEN), TT_ENUM_ENTRY(MatColorGroup, BLUE),
              TT_ENUM_ENTRY(MatColorGroup, PURPLE));
TT_ENUM_NAMES(MatType, TT_ENUM_ENTRY(MatType, Normal), TT_ENUM_ENTRY(MatType, Paint),
              TT_ENUM_ENTRY(MatType, Shoe), TT_ENUM_ENTRY(MatType, YarnBall));

}  // namespace tt
