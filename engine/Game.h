#pragma once
// The engine as behaviours and scene builders see it. Game code may include this header, or any single
// header it names, and nothing else of engine/: the registries, the scheduler, the frame's passes and the
// renderer's workings are the engine's own (tests/layering fails on a game folder that reaches them).
// Front ends have their own face, engine/FrontEnd.h.

// --- The engine context: the clock, input, scenes, the log, settings, randomness, texts --------------------
// Behaviours reach it through engine() (engine/Context.h); Engine::step in Engine.cpp holds the frame order.
#include "engine/Catalogue.h"
#include "engine/Context.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"

// --- Scenes, objects and behaviours ------------------------------------------------------------------------
// The build list and loads; the object tree; weak handles (Ref<T>); lifecycle, pointer and trigger hooks,
// named methods (ENGINE_BEHAVIOUR), scheduled calls and messages.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

// --- Drawing and motion ------------------------------------------------------------------------------------
// CPU textures and shared sprites, renderers in sorting order, the camera, particles, keyframed clips.
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/SpriteRenderer.h"
#include "engine/PixelMemory.h"   // big buffers mapped from the system (the picture decoder's too)
#include "engine/Texture.h"
#include "engine/render/PngEncoder.h"   // a picture kept as a PNG (the garage's cars)

// --- Contacts ----------------------------------------------------------------------------------------------
// Box and circle colliders: press areas and trigger contacts.
#include "engine/Collider.h"

// --- Sound -------------------------------------------------------------------------------------------------
// Clips synthesised by the content, played by sound sources.
#include "engine/Audio.h"
#include "engine/SoundSource.h"

// --- UI ----------------------------------------------------------------------------------------------------
// Canvas, anchored rectangles, images, buttons, event relays, text labels; handlers bound through a weak
// handle and a member pointer (onClick, onPointerDown, onPointerUp, callOn).
#include "engine/ui/Bind.h"
#include "engine/ui/Ui.h"

// --- The outside world -------------------------------------------------------------------------------------
// Links and reachability, the ads network, the app going to the background, work from other threads
// and at low priority, files that are never seen half written and the check they end with.
#include "engine/AdNetwork.h"
#include "engine/AppState.h"
#include "engine/AtomicFile.h"
#include "engine/Crc32.h"
#include "engine/BackgroundWorker.h"
#include "engine/Device.h"
#include "engine/MainThreadQueue.h"

// --- Maths -------------------------------------------------------------------------------------------------
// Vectors, colours, rectangles; smoothing toward a target.
#include "engine/Math.h"
#include "engine/Smoothing.h"
