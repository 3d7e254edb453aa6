/*
 * Plain value types without behaviour, each built on the empty EventArgs. Their defaults mean
 * failure or no result, so an untouched record reads as false or None, with empty texts and zero
 * numbers.
 */
#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <vector>

// Result records of the cloud and social bindings. Only the two cloud records are ever filled.
enum class ResultSave : int32_t { NotSaved = 0, Disk = 1, Cloud = 2 };
// None is 3 and zero is Score, so a value of this type needs an explicit start value to mean no
// record.
enum class RecordType : int32_t { Score = 0, Stars = 1, ScoreAndStars = 2, None = 3 };

// It has no virtual destructor, so a record must not be deleted through a pointer to this base,
// and copying one into a plain EventArgs drops its fields.
struct EventArgs {};

struct UserCloudDownloadDelegateEventArgs : EventArgs {
    bool Result = false;
    std::string Message;
    std::string Error;
};

struct UserCloudUploadedDelegateEventArgs : EventArgs {
    bool Result = false;
    std::string Message;
    std::string Error;
    ResultSave SaveIn = ResultSave::NotSaved;
};

struct UserLoginEventDelegateEventArgs : EventArgs {
    bool Result = false;
    std::string Message;
    std::string Error;
};

struct UserFriendsDelegateEventArgs : EventArgs {
    bool Result = false;
    std::string Message;
    std::string Error;
    // A reader must any_cast each element to the exact type stored; another type throws.
    std::vector<std::any> FriendsList;
};

struct FriendsPictureProfileDelegateEventArgs : EventArgs {
    bool Result = false;
    std::string Message;
    int32_t StartIndexOfCollection = 0;
    int32_t EndIndexOfCollection = 0;
    int32_t CurrentPage = 0;
};

struct LevelRankingDelegateEventArgs : EventArgs {
    bool Result = false;
    std::string Message;
    int32_t Level = 0;
    std::vector<std::any> Ranking;
    int32_t PositionOfUser = 0;
};

struct PictureProfileDelegateEventArgs : EventArgs {
    bool Result = false;
    std::string Message;
    std::string Image;   // texture resource name
};

struct UserHasReachedNewRecordDelegateEventArgs : EventArgs {
    RecordType Result = RecordType::None;
    std::string Message;
    int32_t Level = 0;
    int32_t Score = 0;
    int32_t Stars = 0;
};
