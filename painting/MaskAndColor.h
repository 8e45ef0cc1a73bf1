#pragma once
// The mask painter: a second brush painter for a sprite object. On its first frame it swaps the sprite
// for one built on an editable working texture; then, while a drag that began on the object goes on and
// a painting flag of AppController is up, it stamps its brush under the finger: revealing the glitter,
// erasing, filling with `colorPixel` or revealing the original picture, by `action`. The brush is
// sampled at every second pixel and each sample writes a 2 x 2 square; the stamps reach the screen at
// most every `textureUpdateSpeed` seconds during a drag, and once more when the finger lifts.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"

class MaskAndColor : public engine::Behaviour {
    ENGINE_BEHAVIOUR(MaskAndColor, CreateDummySprite, CreateDummyTexture, UpdateTexture, doneWork, changeTexture,
                     NullWork, BurshDelay)
public:
    enum ACTION : int32_t { APPEAR = 0, DISAPPEAR = 1, PAINT = 2, STYLE = 3 };
    // The stamp's centre sits this far left of and below the finger, in reference pixels.
    static constexpr engine::Vec2 kPointerOffset{-480, -220};
    static constexpr float kSpritePixelsPerUnit = 100;

    ACTION action = DISAPPEAR;
    engine::Ref<engine::SceneObject> burshDrag;   // the brush picture that BurshDelay shows
    engine::TexturePtr dummyTexture;         // the brush shape
    engine::TexturePtr glitter;              // what APPEAR stamps reveal; the working texture's size
    engine::Color colorPixel;                // the colour the next writes use
    static engine::Ref<MaskAndColor> instance;   // the painter whose first frame ran last
    float textureUpdateSpeed = 0.1f;

    void start() override;
    void update() override;
    void onPointerDrag() override;
    void onPointerUp() override;

    void CreateDummySprite();
    void CreateDummyTexture();
    // One stamp at a screen position, in screen pixels.
    void EatIt(engine::Vec2 touchPos);
    void UpdateTexture();
    void doneWork();
    void changeTexture();
    void NullWork();
    void BurshDelay();

    // For tests and the scene: the working texture and the rectangle of it stamped since the last upload.
    const engine::TexturePtr& workingTexture() const { return maskedSpriteTexture; }
    engine::IntRect pendingUpload() const { return pending_; }
    // kPointerOffset in screen pixels on the current screen: where the stamp lands from the finger.
    engine::Vec2 pointerOffsetOnScreen() const;

private:
    void build(bool keepAlpha, bool withMarks);
    bool placeOnScreen();
    void writeSquare(engine::Texture& t, int x, int y, engine::Rgba8 c, int32_t* marks);

    bool started = false;
    std::vector<int32_t> saveColoredArea;   // per pixel: its own index once a stamp has coloured it
    engine::TexturePtr maskedSprite;        // the shown sprite's texture: every stamp writes here
    engine::SpritePtr originalSprite;
    engine::TexturePtr originalSpriteTexture;   // what STYLE stamps reveal
    engine::TexturePtr maskedSpriteTexture;
    engine::Vec2 rectPositionMin;           // screen position of the sprite's bottom-left corner
    engine::Vec2 screenPixelsPerTexel_{1, 1};
    engine::SpriteRenderer* myRenderer = nullptr;
    float nextTextureUpdate = 0;
    engine::IntRect pending_;               // stamped, not yet uploaded
};
