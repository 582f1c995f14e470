// The deployment's trusted CA file for the messenger's TLS: HKEY_LOCAL_MACHINE
// "Software\Pelmo\buddytalk", value "TrustedCAFile" (REG_SZ, a Windows path to a PEM file). The
// session trusts it beside the system's certificate authorities.
#pragma once
#include <string>
#include <vector>

extern const char kMessengerSettingsKey[];  // "Software\Pelmo\buddytalk"
extern const char kTrustedCaValue[];        // "TrustedCAFile"

// The CA files as the session's TLS library opens them (native paths); empty without the setting.
std::vector<std::string> ReadTrustedCaFiles();
