// EPlayerPrefs: the framework's settings-store keys; each key is the name of its member.
#pragma once

namespace Zanvo {

enum class EPlayerPrefs {
    Global_volume = 0,
    Music_volume = 1,
    Effect_volume = 2,
    Pre_language = 3,
    // Stored with the app version text in front.
    CurrentVersionCompleteLaunchTime = 4,
    // The archive's JSON text.
    Wjydawa_Aoio_l9n93s3wuz6p80q2468mmf2102cc5 = 5,
    ManualQualityLevel = 6,
    LocalHashFilePath = 7,
    CurrentHashValue = 8,
};

// The member's name, the key it stands for.
constexpr const char* PlayerPrefsKey(EPlayerPrefs key) {
    switch (key) {
        case EPlayerPrefs::Global_volume:
            return "Global_volume";
        case EPlayerPrefs::Music_volume:
            return "Music_volume";
        case EPlayerPrefs::Effect_volume:
            return "Effect_volume";
        case EPlayerPrefs::Pre_language:
            return "Pre_language";
        case EPlayerPrefs::CurrentVersionCompleteLaunchTime:
            return "CurrentVersionCompleteLaunchTime";
        case EPlayerPrefs::Wjydawa_Aoio_l9n93s3wuz6p80q2468mmf2102cc5:
            return "Wjydawa_Aoio_l9n93s3wuz6p80q2468mmf2102cc5";
        case EPlayerPrefs::ManualQualityLevel:
            return "ManualQualityLevel";
        case EPlayerPrefs::LocalHashFilePath:
            return "LocalHashFilePath";
        case EPlayerPrefs::CurrentHashValue:
            return "CurrentHashValue";
    }
    return "";
}

}  // namespace Zanvo
