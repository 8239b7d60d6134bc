/*
 * Turns a routing value into its engine, app and attribution flags by plain number, so values that
 * share a route, such as 10 and 11, share a row.
 */
#include "services/analytics/ANALYTIC_MODULE.h"

namespace wf {

AnalyticRoute RouteOf(ANALYTIC_MODULE type) {
    switch (static_cast<int>(type)) {
        case 0:
        case 8: return {true, true, true};
        case 1: return {true, false, false};
        case 2: return {false, true, false};
        case 3: return {false, false, true};
        case 5:
        case 10:
        case 11: return {true, true, false};
        case 6:
        case 9: return {true, false, true};
        case 12:
        case 13: return {false, true, true};
        default: return {false, true, false};
    }
}

}  // namespace wf
