#pragma once

namespace platform {

// What a background fetch's completion tells the platform.
enum class BackgroundFetchResult { newData, noData, failed };

// "newData", "noData" or "failed".
const char* backgroundFetchResultName(BackgroundFetchResult result);

}  // namespace platform
