// The game's calls into the host for ads, sharing, messages and links. Each looks up a host
// method by name and signature and does nothing when the host has none.
#pragma once

class AdmobHelper {
public:
    static void showAds();
    static void sendMSM();
    static void shareToTwitter();
    static void shareToFacebook();
    static void shareToFacebook_2();
    static void loadPushData();
    static void openAppUrl();
    static void openLinkUrl();
};
