// What the messenger's program tests share: the program's folder and files as this build's C
// runtime (Unix paths) and Windows see them, an account's fresh folder and its settings, and the
// deployment's CA setting.
#pragma once
#include <string>

extern const std::string kProgramFolderUnix;
extern const std::string kProgramFolder;
extern const std::string kMessengerProgram;
extern const std::string kLobbyProgram;

// "/a/b" as Windows sees it: "Z:\a\b".
std::string WindowsPath(std::string path);
std::string AccountFolder(const std::string& account);
std::string ConfigFile(const std::string& account);
std::string ReadConfig(const std::string& account, const char* key, const char* section = "Config");
bool FileExists(const std::string& path);
// A fresh account folder (with its chatlog folder) and no settings files.
void PrepareAccountFolder(const std::string& account);
// The deployment setting that names the test CA.
bool TrustTestCa(const std::string& caFile);
