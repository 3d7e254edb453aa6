/*
 * Passes cloud login, save and download on to settable hooks and turns each transfer's outcome
 * into event args. A transfer chooses its branch by whether its hook is set, runs the hook, then
 * hands the filled args to the action, if one was given. The hooks return nothing, so a true
 * Result means only that a hook was there and came back.
 */
#include "app/player/SkyDriveUtility.h"

void SkyDriveUtility::Login() {
    if (LoginToSkyDrive) LoginToSkyDrive();
}

// With no hook nothing can be pending, so the answer is true and a caller that polls it does not
// wait for ever.
bool SkyDriveUtility::FinishedProcessing() { return SkyDriveFinishedProcessing ? SkyDriveFinishedProcessing() : true; }

// The action is taken by value so the coroutine frame owns it; a reference could outlive the
// caller's object.
Routine SkyDriveUtility::SaveInCloud(std::function<void(const UserCloudUploadedDelegateEventArgs&)> action) {
    UserCloudUploadedDelegateEventArgs args;
    args.Message = "There was an error saving user data to SkyDrive";
    if (SaveFileToSkyDrive) {
        SaveFileToSkyDrive();
        args.Result = true;
        args.Message = "User data saved to SkyDrive";
    } else {
        args.Result = false;
        args.Error = "null handler";
        args.Message = "SaveFileToSkyDrive implementation missing";
    }
    if (action) action(args);
    co_return;
}

Routine SkyDriveUtility::DownloadFromCloud(std::function<void(const UserCloudDownloadDelegateEventArgs&)> action) {
    UserCloudDownloadDelegateEventArgs args;
    args.Message = "There was an error downloading user data to SkyDrive";
    if (DownloadFromCloudCallback) {
        DownloadFromCloudCallback();
        args.Result = true;
        args.Message = "User data downloaded from SkyDrive";
    } else {
        args.Result = false;
        args.Error = "null handler";
        args.Message = "DownloadFromCloud implementation missing";
    }
    if (action) action(args);
    co_return;
}

Routine SkyDriveUtility::DeleteFromCloud() { co_return; }
