#pragma once

namespace game {

// Named constants of the saved progress: preference keys, key suffixes and the star limit.
// The values are stored data; changing one orphans what players have saved under it.
struct GameUtils {
    static constexpr const char* TAG_IS_LOCKED = "_isLocked";
    static constexpr const char* TAG_EARNED_STARS = "_earnedStars";
    static constexpr const char* UPDATED_HERO = "_UpdatedVehicle";
    static constexpr const char* UPDATED_GUN = "_UpdatedGun";
    static constexpr const char* CAMERA_FAR = "_CameraFar";
    static constexpr const char* SOUND = "_Sound";
    static constexpr const char* MUSIC = "_Music";
    static constexpr const char* SOUND_VOLUME = "_soundVolume";
    static constexpr const char* BG_MUSIC_VOLUME = "_bgMusicVolume";
    static constexpr const char* QUALITY_LEVEL = "_Quality";
    static constexpr const char* HOVER_BOARD = "_HoverBoard";
    static constexpr const char* HOVER_BIKE = "_HoverBike";
    static constexpr const char* HOVER_CAR = "_HoverCar";
    // Kept for the results screen; no mission result computes stars.
    static constexpr int MAX_STARS_TO_EARN = 3;
};

}  // namespace game
