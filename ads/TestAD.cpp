/*
 * Starting passes the behaviour's own log to AdmobCalling and keeps no state.
 */
#include "ads/TestAD.h"

#include "ads/AdmobCalling.h"

void TestAD::start() { AdmobCalling::requestInterstitial(log()); }
