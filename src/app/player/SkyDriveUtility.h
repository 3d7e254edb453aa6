#pragma once
#include <functional>
#include "app/player/CloudEventArgs.h"
#include "engine/Routine.h"

// Bridge to a cloud drive. A host would set the hooks; none does, so each call reports the
// missing hook.
class SkyDriveUtility {
public:
    using SaveInCloudCallBack = std::function<void()>;
    using DownloadFromCloudCallBackType = std::function<void()>;
    using LoginToSkyDriveCallBack = std::function<void()>;
    using SkyDriveFinishedProcessingCallBack = std::function<bool()>;

    static inline SaveInCloudCallBack SaveFileToSkyDrive;
    static inline DownloadFromCloudCallBackType DownloadFromCloudCallback;
    static inline LoginToSkyDriveCallBack LoginToSkyDrive;
    static inline SkyDriveFinishedProcessingCallBack SkyDriveFinishedProcessing;

    static void Login();
    static bool FinishedProcessing();
    static Routine SaveInCloud(std::function<void(const UserCloudUploadedDelegateEventArgs&)> action);
    static Routine DownloadFromCloud(std::function<void(const UserCloudDownloadDelegateEventArgs&)> action);
    static Routine DeleteFromCloud();
};
