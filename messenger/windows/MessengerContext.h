// What the messenger's windows share with the application for the whole run; the application
// owns each of them and hands the windows this record of references.
#pragma once

class CDararOrivadAriVID;
class CFaceImgMgr;
class CLobbyShareView;
#include <string>

class CNameTables;
class IPersonConfigFile;
class ISettingsFile;
struct tagMessengerConfig;

struct tagMessengerContext
{
    CLobbyShareView& shareBlock;
    CDararOrivadAriVID& session;
    CFaceImgMgr& faces;
    tagMessengerConfig& config;  // the application's [Config] values, written at exit
    ISettingsFile& configFile;   // config.ini of the account
    CNameTables& names;
    IPersonConfigFile& personConfigFile;  // personconfig.ini of the account
    // The list and the account the contact menu was last opened on (its commands act on them).
    int& menuListKind;
    std::string& menuAccount;
};
