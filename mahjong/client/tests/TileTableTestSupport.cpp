/*
 * Gives the window tests their surroundings and their input. A fixture makes an emptied temporary
 * folder the working directory, and a holder parses a seat script, opens the dialog with it and
 * hands out the sound lines logged since the last request. Builder functions lay out command
 * records as bytes, low byte first, with tile lists padded to 14 places. The tests write an ini
 * value after the fixture's set-up and before the holder is constructed, and must check IsRunning
 * before they use the dialog.
 */
#include "TileTableTestSupport.h"

#include "GameFrameApp.h"
#include "TableScript.h"
#include "TileRecords.h"
#include "WinTest.h"

#include <algorithm>
#include <cstring>
using std::max;
using std::min;
#include <gdiplus.h>

namespace {

// GDI+ for the whole test program, as the application starts it for the client.
class CGdiplusEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(m_token); }

private:
    ULONG_PTR m_token = 0;
};

// Initialising this pointer registers the environment before main runs. GoogleTest takes ownership
// of the object, so nothing here deletes it.
const auto* const kGdiplus = ::testing::AddGlobalTestEnvironment(new CGdiplusEnvironment);

// Works depth first, because RemoveDirectoryA takes only an empty directory. Failures are ignored,
// so a path that does not exist is no error.
void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            // Following these two entries would recurse without end and climb into the parent
            // folder.
            if (name == "." || name == "..")
                continue;
            const std::string child = path + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                ::DeleteFileA(child.c_str());
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryA(path.c_str());
}

void PutWord(std::vector<uint8_t>& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void PutDword(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Takes 22 bytes for any hand: a zero dword, the count and 14 places. With 13 tiles the last place
// is 0; tiles past 14 would be counted but not written.
void PutList(std::vector<uint8_t>& b, const std::vector<uint8_t>& tiles)
{
    PutDword(b, 0);
    PutDword(b, static_cast<uint32_t>(tiles.size()));
    for (size_t i = 0; i < 14; ++i)
        b.push_back(i < tiles.size() ? tiles[i] : 0);
}

}  // namespace

void CScratchFolderTest::SetUp()
{
    char current[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, current);
    m_previous = current;
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    // GetTempPathA already ends its path with a backslash. The process id keeps parallel runs
    // apart.
    m_folder = std::string(temp) + "tilehall_test_" + std::to_string(::GetCurrentProcessId());
    // A leftover folder would make CreateDirectoryA fail.
    RemoveTree(m_folder);
    ASSERT_TRUE(::CreateDirectoryA(m_folder.c_str(), nullptr)) << m_folder;
    ASSERT_TRUE(::CreateDirectoryA((m_folder + "\\ZUNO").c_str(), nullptr));
    ASSERT_TRUE(::SetCurrentDirectoryA(m_folder.c_str()));
}

// Leaves the folder before removing it, since Windows does not remove a process's current
// directory.
void CScratchFolderTest::TearDown()
{
    ::SetCurrentDirectoryA(m_previous.c_str());
    RemoveTree(m_folder);
}

void CScratchFolderTest::WriteMandarinValue(const char* value)
{
    if (value == nullptr) {
        ::DeleteFileA("ZUNO\\ZUNO.ini");
        return;
    }
    ASSERT_TRUE(::WritePrivateProfileStringA("ALLOWMANDARIN", "bAllowMandarin", value, "ZUNO\\ZUNO.ini"));
}

std::string CScratchFolderTest::StoredMandarinValue()
{
    char value[32] = {};
    ::GetPrivateProfileStringA("ALLOWMANDARIN", "bAllowMandarin", "<missing>", value, sizeof value, "ZUNO\\ZUNO.ini");
    return value;
}

void CScratchFolderTest::CopyOverlay(const char* fileName)
{
    ::CreateDirectoryA("ZUNO\\res", nullptr);
    const std::string from = std::string(TILEHALL_OVERLAY_DIR) + "/" + fileName;
    const std::string to = std::string("ZUNO\\res\\") + fileName;
    ASSERT_TRUE(::CopyFileA(from.c_str(), to.c_str(), FALSE)) << "copy " << from;
}

const char kFourPlayerTable[] = "genre 1\n"
                                "me 2\n"
                                "player 0 male 1001 0 老王\n"
                                "player 1 female 1002 0 小李\n"
                                "player 2 male 1003 0 我自己\n"
                                "player 3 female 1004 3 阿美\n";

CRunningTable::CRunningTable(const char* script)
{
    TableScript table;
    TableScriptError error;
    if (!ParseTableScript(script, table, error)) {
        // A constructor cannot use ASSERT, so the error is only recorded; the dialog stays null
        // and IsRunning false.
        ADD_FAILURE() << "table script: " << error.Text();
        return;
    }
    m_dialog = std::make_unique<CTileTableDlg>();
    m_dialog->SetTableScript(table);
    m_running = m_dialog->CreateFrame(nullptr);
    wintest::PumpMessages(50);
}

CRunningTable::~CRunningTable()
{
    // The window is destroyed while its dialog object still exists. After a script error there is
    // no dialog at all.
    if (m_dialog && m_dialog->m_hWnd != nullptr)
        m_dialog->DestroyWindow();
    wintest::PumpMessages(0);
}

std::vector<std::string> CRunningTable::NewSounds()
{
    const std::vector<std::string>& all = m_dialog->SoundLog();
    // The clamp gives an empty list, not an iterator past the end, should the log be shorter than
    // the position seen.
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(m_soundsSeen, all.size())),
                                   all.end());
    m_soundsSeen = all.size();
    return fresh;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : ", ") + line;
    return "[" + text + "]";
}

std::vector<uint8_t> RoundStartRecord(uint8_t banker, const std::vector<uint8_t>& hand)
{
    // The record is 5 + 22 + 2 = 29 bytes, with the banker at offset 27.
    std::vector<uint8_t> b = {3, 4, 0, 0, 91};
    PutList(b, hand);
    b.push_back(banker);
    b.push_back(0x41);
    return b;
}

std::vector<uint8_t> DrawRecord(uint8_t chair, uint8_t wireTile, uint32_t serial)
{
    std::vector<uint8_t> b = {90, chair};
    PutDword(b, serial);
    b.push_back(wireTile);
    return b;
}

std::vector<uint8_t> FlowerRecord(uint8_t chair, const std::vector<uint8_t>& flowers)
{
    std::vector<uint8_t> b = {chair};
    PutList(b, flowers);
    return b;
}

std::vector<uint8_t> ActionRecord(uint8_t chair, uint16_t code, uint8_t wireTile, uint8_t nextChair, uint32_t serial)
{
    // The record is 11 bytes: code at offset 2, tile at 5, next chair at 6 and serial from 7.
    std::vector<uint8_t> b = {90, chair};
    PutWord(b, code);
    b.push_back(0);
    b.push_back(wireTile);
    b.push_back(nextChair);
    PutDword(b, serial);
    return b;
}

std::vector<uint8_t> HandRecord(uint8_t chair, const std::vector<uint8_t>& tiles, uint32_t serial)
{
    std::vector<uint8_t> b = {90, chair};
    PutDword(b, serial);
    PutList(b, tiles);
    return b;
}
