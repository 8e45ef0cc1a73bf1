#pragma once
// Scene builders bind handlers to behaviour methods through these helpers: each keeps a weak handle and a
// member pointer, never a raw pointer, so a handler that outlives its behaviour reports the missing object
// (through the handler guard, which logs it) instead of calling into freed memory.
//
//     onClick(nextButton, refOf(end), &Nxtscene::NxtScene);
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/Ui.h"

namespace engine {

// A call of `method` on the target, passing on the handler's arguments.
template <class T, class C, class... Args>
std::function<void(Args...)> callOn(Ref<T> target, void (C::*method)(Args...)) {
    static_assert(std::is_base_of_v<C, T>, "the method belongs to another class");
    return [target = std::move(target), method](Args... args) { (target.get()->*method)(std::forward<Args>(args)...); };
}

// The button's click.
template <class T, class C>
void onClick(SceneObject& button, Ref<T> target, void (C::*method)()) {
    button.require<Button>().click(callOn(std::move(target), method));
}

// The event relay's press, or its release; the method takes no arguments.
template <class T, class C>
void onPointerDown(SceneObject& relay, Ref<T> target, void (C::*method)()) {
    relay.require<EventRelay>().onPointerDown.push_back(
        [call = callOn(std::move(target), method)](const PointerEvent&) { call(); });
}
template <class T, class C>
void onPointerUp(SceneObject& relay, Ref<T> target, void (C::*method)()) {
    relay.require<EventRelay>().onPointerUp.push_back(
        [call = callOn(std::move(target), method)](const PointerEvent&) { call(); });
}

}  // namespace engine
