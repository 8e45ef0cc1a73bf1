/*
 * Polls the network state on every update, so the notice follows a lost or regained connection by
 * itself.
 */
#include "shell/CheckInternet.h"

#include "engine/Device.h"
#include "engine/Engine.h"

void CheckInternet::update() { CheckInternetConnection(); }

bool CheckInternet::CheckInternetConnection() {
    const bool reachable = device().isNetworkReachable();
    NoInternet->setActive(!reachable);
    return reachable;
}
