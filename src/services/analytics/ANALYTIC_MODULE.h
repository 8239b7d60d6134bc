#pragma once
// Which back-ends receive an event. The game sends FIREBASE (app analytics only),
// FIREBASE_APPSFLYER (app analytics and attribution) and FIREBASE_APPSFLYER_FACEBOOK (the same; the
// social network's sender does nothing).

namespace wf {

enum class ANALYTIC_MODULE : int {
    ALL = 0,
    UNITY = 1,
    FIREBASE = 2,
    APPSFLYER = 3,
    MODULE_4 = 4,
    UNITY_FIREBASE = 5,
    UNITY_APPSFLYER = 6,
    MODULE_7 = 7,
    ALL_8 = 8,
    UNITY_APPSFLYER_9 = 9,
    UNITY_FIREBASE_10 = 10,
    UNITY_FIREBASE_11 = 11,
    FIREBASE_APPSFLYER = 12,
    FIREBASE_APPSFLYER_FACEBOOK = 13,
};

struct AnalyticRoute {
    bool engine = false;       // the engine's own analytics
    bool app = false;          // app analytics (FirebaseManager)
    bool attribution = false;  // attribution (AppsFlyerService)
    bool operator==(const AnalyticRoute&) const = default;
};

// The back-ends of a routing value. 4 and 7, which the game never sends, and values outside 0..13
// go to app analytics only, so that such an event is still seen.
AnalyticRoute RouteOf(ANALYTIC_MODULE type);

}  // namespace wf
