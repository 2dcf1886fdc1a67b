// Host calls without arguments or result, all with the "()V" signature. An absent host method
// is skipped silently.
#include "AdmobHelper.h"

#include "host/HostMethods.h"

namespace {
void callHost(const char* name) { host::HostMethods::instance().callVoid(name, "()V"); }
}  // namespace

void AdmobHelper::showAds() { callHost("showAds"); }
void AdmobHelper::sendMSM() { callHost("sendMSM"); }
void AdmobHelper::shareToTwitter() { callHost("shareToTwitter"); }
void AdmobHelper::shareToFacebook() { callHost("shareToFacebook"); }
void AdmobHelper::shareToFacebook_2() { callHost("shareToFacebook_2"); }
void AdmobHelper::loadPushData() { callHost("loadPushData"); }
void AdmobHelper::openAppUrl() { callHost("openAppUrl"); }
void AdmobHelper::openLinkUrl() { callHost("openLinkUrl"); }
