#pragma once
// The texture brush painter on a car's painter layer. On its first frame it swaps the layer's sprite for
// one built on an editable copy of its texture (the working texture); then, while a painting flag of
// AppController is up, it follows the finger it is handed (followTouch: the dragged tool hands it on at
// every move) and stamps its brush along that finger's path every frame: revealing the reveal texture,
// erasing to transparent or filling with `color`, by `action`.
//
// Stamps change the packed pixels of the working texture in place and only record the changed
// rectangle; the front end uploads the union once per frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Texture.h"
#include "painting/BrushRuns.h"

class newColoring1 : public engine::Behaviour {
    ENGINE_BEHAVIOUR(newColoring1, CreateDummySprite, FirstTime, doneWork, UpdateTexture)
public:
    enum ACTION : int32_t { APPEAR = 0, DISAPPEAR = 1, PAINT = 2, STYLE = 3 };

    engine::Color color;  // fill of PAINT stamps (the colour picker sets it)
    engine::TexturePtr brushTexture;  // a stamp changes pixels where this is fully opaque
    ACTION action = DISAPPEAR;
    int32_t stepSize = 1;                       // screen pixels between stamps along the path
    engine::TexturePtr originalSpriteTexture;   // reveal texture; its size bounds every stamp
    engine::TexturePtr originalSpriteTexture1;  // the texture the layer showed before the first frame
    std::vector<engine::Color> pix;             // the pixels written into the working texture at first
    engine::TexturePtr maskedSpriteTexture;     // the working texture
    engine::SpritePtr originalSprite;
    static engine::Ref<newColoring1> Instance;
    float textureUpdateSpeed = 0.1f;

    void start() override;
    void update() override;
    void onPointerUp() override;

    // The finger this painter follows, in screen pixels: each frame's stroke runs from the last sample
    // to where it was last handed.
    void followTouch(engine::Vec2 touch) { touch_ = touch; }

    void CreateDummySprite();
    void FirstTime();
    void doneWork();

private:
    engine::Texture& wholeTextureWorking();
    void placeOnScreen();
    void sampleStroke();
    template <class Fn>
    void strokeBlock(const char* block, Fn&& fn);
    // One stamp at a screen position; throws when it cannot be made, which ends this frame's stroke.
    void PaintIt(engine::Vec2 touchPos);
    void mapToBlock(engine::Vec2 touchPos);
    void stampBlock();
    void UpdateTexture();

    engine::Vec2 targetRectPosition_BottomLeft;  // screen position of the unscaled sprite's corner
    float screenPixelsPerUnit_ = 100;            // the camera's, at the current screen size
    float screenPixelsPerTexel_ = 1;             // screen pixels across one texture pixel of the layer
    engine::Vec2 touch_;                         // the finger followTouch handed on last
    engine::Vec3 lastTouchMovePosition;          // the previous sample, screen pixels
    bool started = false;                        // a stroke is under way: lastTouchMovePosition is valid
    engine::Vec2 transformPixelPosition;         // the object's screen position on the first frame
    int32_t startX = 0, startY = 0;              // the last stamp block, texture pixels
    int32_t endX = 0, endY = 0;                  // its top-right bound, exclusive
    int32_t xDiff = 0, yDiff = 0;                // how far clipping moved its left and bottom edges in
    int32_t newWidth = 0, newHeight = 0;
    engine::Vec2 touchPositionInTargetRectPosition;
    engine::Vec2 newVec;

    BrushRuns runs_;
    bool warnedStepSize_ = false;
    std::vector<std::string> failuresLogged_;   // each kind of stroke failure is logged once
};
