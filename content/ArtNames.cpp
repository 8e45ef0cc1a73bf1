/*
 * Turns car, layer, mood and design numbers into picture names, and gathers the names that each
 * kind of scene needs. A name is a relative path without an extension, the form that
 * Assets::texture looks up as art/<name>.png. The small builders each make one name from a fixed
 * prefix and a table entry, and sceneArt calls them so that its list and a single lookup spell a
 * name the same way. Nothing here opens a file or keeps state between calls.
 */
#include "content/ArtNames.h"

namespace content::art {

namespace {

const char* layerName(CarLayer layer) {
    switch (layer) {
        case CarLayer::Body: return "body";
        case CarLayer::Lines: return "lines";
        case CarLayer::Mask: return "mask";
        case CarLayer::Mud: return "mud";
        case CarLayer::Dirt: return "dirt";
        case CarLayer::Foam: return "foam";
    }
    // A value that matches no case ends up here and gets the body name, so a new layer needs its
    // own case above.
    return "body";
}

const char* moodName(Mood mood) {
    switch (mood) {
        case Mood::Smile: return "smile";
        case Mood::Sad: return "sad";
        case Mood::Happy: return "happy";
    }
    return "smile";
}

// The at() lookup throws on a number outside the table; a negative one becomes a huge size_t and
// throws too. With a layout named "taxi" the result is "cars/taxi/", and the trailing slash lets
// callers append the file part directly.
std::string carFolder(int car) { return std::string("cars/") + kCarLayouts.at(size_t(car)).name + "/"; }

// Appends five names for a mood: four eyes, open before closed and left before right, then the
// mouth. Smile starts with "face/eye_smile_open_left" and ends with "face/mouth_smile".
void addFace(std::vector<std::string>& out, Mood mood) {
    for (bool open : {true, false})
        for (Side side : {Side::Left, Side::Right}) out.push_back(eye(mood, open, side));
    out.push_back(mouth(mood));
}

void addButtons(std::vector<std::string>& out, std::initializer_list<const char*> names) {
    for (const char* n : names) out.push_back(std::string("ui/btn_") + n);
}

}  // namespace

std::string carLayer(int car, CarLayer layer) { return carFolder(car) + layerName(layer); }

// The design number indexes the same table as stickerButton, so one number picks both the car's
// sticker and its button.
std::string carSticker(int car, int design) {
    return carFolder(car) + "style_" + kStickerDesigns.at(size_t(design));
}

std::string eye(Mood mood, bool open, Side side) {
    return std::string("face/eye_") + moodName(mood) + (open ? "_open_" : "_closed_") +
           (side == Side::Left ? "left" : "right");
}

std::string mouth(Mood mood) { return std::string("face/mouth_") + moodName(mood); }

std::string tyre(int design) { return std::string("tyres/") + kTyreDesigns.at(size_t(design)); }

std::string swatch(int colour) { return std::string("ui/swatch_") + kPaintColours.at(size_t(colour)).name; }

std::string stickerButton(int design) { return std::string("ui/sticker_") + kStickerDesigns.at(size_t(design)); }

// Reads the same table entry as swatch, which keeps a colour number's paint and its button picture
// in step.
engine::Color paintColour(int colour) {
    const PaintColour& c = kPaintColours.at(size_t(colour));
    return engine::Color::rgba8(c.r, c.g, c.b);
}

// The car number is ignored for Selection; the other kinds pass it to carFolder, which throws if
// it is out of range. Names are appended as they come, with no check for duplicates, and a kind
// without a case gives an empty list.
std::vector<std::string> sceneArt(SceneKind kind, int car) {
    std::vector<std::string> out;
    switch (kind) {
        case SceneKind::Selection:
            // all ten cars stand in the carousel
            for (int c = 0; c < kCarCount; ++c) out.push_back(carLayer(c, CarLayer::Body));
            out.push_back(tyre(0));
            addFace(out, Mood::Smile);
            out.insert(out.end(), {kTitleBackground, kSelectionBackground, kLogo, kLockBadge, kHintHand});
            addButtons(out, {"play", "left", "right", "home", "music_on", "music_off", "sound_on", "sound_off"});
            break;
        case SceneKind::DirtDrive:
        case SceneKind::FinalDrive:
            out.push_back(carLayer(car, CarLayer::Body));
            out.push_back(tyre(0));
            out.insert(out.end(), std::begin(kRoadLayers), std::end(kRoadLayers));
            out.insert(out.end(), std::begin(kTraffic), std::end(kTraffic));
            out.insert(out.end(), {kRaceEffect, kHintHand});
            addButtons(out, {"race", "home", "next"});
            if (kind == SceneKind::DirtDrive) {
                out.push_back(carLayer(car, CarLayer::Mud));
                out.insert(out.end(), std::begin(kTyreDirt), std::end(kTyreDirt));
                out.insert(out.end(), {kMudSpray, "particles/mud"});
                addFace(out, Mood::Smile);
                addFace(out, Mood::Sad);
            } else {
                // the look carried over from the washing scene is already in memory
                out.push_back(carLayer(car, CarLayer::Lines));
                addFace(out, Mood::Happy);
            }
            break;
        case SceneKind::Washing:
            // Mud is left out of these layers; DirtDrive is the case that lists it.
            for (CarLayer l : {CarLayer::Body, CarLayer::Lines, CarLayer::Mask, CarLayer::Dirt, CarLayer::Foam})
                out.push_back(carLayer(car, l));
            out.push_back(kBlankLayer);
            // The loop bounds come from the tables, so a design added there joins this list by
            // itself, and each sticker design then needs two pictures: one in the car's folder and
            // one for the button.
            for (int d = 0; d < int(kStickerDesigns.size()); ++d) {
                out.push_back(carSticker(car, d));
                out.push_back(stickerButton(d));
            }
            for (int t = 0; t < int(kTyreDesigns.size()); ++t) out.push_back(tyre(t));
            for (int c = 0; c < int(kPaintColours.size()); ++c) out.push_back(swatch(c));
            out.insert(out.end(), std::begin(kTyreDirt), std::end(kTyreDirt));
            addFace(out, Mood::Sad);
            addFace(out, Mood::Happy);
            out.insert(out.end(), {kWheelCue, kSoapTool, kShowerTool, kShowerSpray, kBrushTool, kPaintTool, kStyleTool,
                                   kRoundBrush, kRinseFrame, kRinseJet, kWashBay, kHintHand, kLockBadge,
                                   "ui/panel_picker", "particles/bubble", "particles/water", "particles/paint",
                                   "particles/star", "particles/mud", "particles/sparkle"});
            addButtons(out, {"soap", "shower", "brush", "paint", "style", "rims", "next", "close", "home"});
            break;
    }
    return out;
}

}  // namespace content::art
