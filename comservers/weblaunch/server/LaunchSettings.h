#pragma once
// What the launcher reads from the registry: the deployment's allowed sites and the installed
// client's program path. Both keys are opened for reading only.
#include <string>

// HKEY_LOCAL_MACHINE "Software\Pelmo\DuRad", value "AllowedSites" (REG_SZ, origins separated by
// ';'): written by the deployment, out of reach of a page and of the per-user client data.
// False when missing or unusable.
bool ReadAllowedSites(std::string& settingUtf8);

// HKEY_CURRENT_USER "Software\Pelmo\DuRad", value "ExeFile": REG_SZ or REG_EXPAND_SZ, at most 255
// characters, zero-terminated, used as stored. False when the key or value is missing or unusable.
bool ReadClientProgram(std::wstring& path);
