#pragma once
// Every key the game keeps in the preferences store (engine::Prefs: key -> int), each named once here.
// The texts are what players' settings files hold: renaming one forgets what it stored.
#include <string>
#include <string_view>

namespace keys {

// 1 once a grown-up has answered the consent question, either way; absent or 0 on a first start, when
// the consent card shows and no ad is asked for.
inline constexpr const char* kConsentAnswered = "AppConstant";
// The answer: 0 accepted (ads may be personalised), 1 declined. Absent until answered.
inline constexpr const char* kNonPersonalisedAds = "AppConstant.npa";
// 1 the music plays, 0 the player turned it off; written as 1 on the first start.
inline constexpr const char* kMusic = "Music";
// 1 the sound effects play, 0 turned off; written as 1 on the first start.
inline constexpr const char* kSound = "Sound";
// The car chosen in the carousels, an index into the ring of cars; -1 while the ten-car carousel
// steps towards the first car. The wash, the drives and the garage show this car.
inline constexpr const char* kSelectedCar = "selected car";
// How often the demo scene's button was tapped.
inline constexpr const char* kDemoClicks = "demo clicks";

// An unlockable (a locked car, paint, tyre or sticker) is kept under its object's name ("Car5",
// "StickerStars", ...): 1 once a watched video unlocked it, absent while it is locked.
inline std::string unlocked(std::string_view itemName) { return std::string(itemName); }

}  // namespace keys
