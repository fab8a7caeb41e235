/*
 * Maps a result to a string literal with static lifetime; any value besides newData and noData
 * reads "failed".
 */
#include "platform/notifications/BackgroundFetchResult.h"

namespace platform {

const char* backgroundFetchResultName(BackgroundFetchResult result) {
    switch (result) {
        case BackgroundFetchResult::newData: return "newData";
        case BackgroundFetchResult::noData: return "noData";
        default: return "failed";
    }
}

}  // namespace platform
