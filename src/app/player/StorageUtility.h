/*
 * Declares stateless helpers for whole-file reads and writes, folder listing, renames and copies,
 * plus streams for callers that work piece by piece. The whole-file calls open and close the file
 * within the call. The stream makers hand over ownership instead, so the file stays open until the
 * caller drops the pointer.
 */
#pragma once
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Plain file operations with the platform's own errors (std::filesystem exceptions) passed on.
// Paths are used as given.
class StorageUtility {
public:
    enum class FileOperationMode { Create = 0, Append = 1, Open = 2 };

    static bool FileExists(const std::string& path);
    static void FileDelete(const std::string& path);
    static void FileWriteLines(const std::string& path, const std::vector<std::string>& lines);
    static std::vector<std::string> FileReadLines(const std::string& path);
    static void FileWriteText(const std::string& path, const std::string& text);
    static std::string FileReadAllText(const std::string& path);
    static std::vector<uint8_t> FileReadAllBytes(const std::string& path);
    static void FileWriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    static std::vector<std::string> FolderGetFiles(const std::string& path, const std::string& filter);
    static void FileRename(const std::string& source, const std::string& destination);
    static void FileCopy(const std::string& source, const std::string& destination);
    // With overwrite false an existing destination is an error, not a silent skip.
    static void FileCopy(const std::string& source, const std::string& destination, bool overwrite);
    static std::string CreateFolderAtPath(const std::string& path);
    static bool FolderExists(const std::string& path);

    // Turns the mode into stream flags; both stream makers below build on it and add their own
    // direction.
    static std::ios::openmode GetFileMode(FileOperationMode mode);
    static std::unique_ptr<std::ifstream> GetInputStream(const std::string& path, FileOperationMode mode);
    static std::unique_ptr<std::ofstream> GetOutputStream(const std::string& path, FileOperationMode mode);
};
