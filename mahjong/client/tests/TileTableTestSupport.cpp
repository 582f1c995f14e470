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
        Gdiplus::GdiplusStartup(&token_, &input, nullptr);
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(token_); }

private:
    ULONG_PTR token_ = 0;
};

const auto* const kGdiplus = ::testing::AddGlobalTestEnvironment(new CGdiplusEnvironment);

void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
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
    previous_ = current;
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "tilehall_test_" + std::to_string(::GetCurrentProcessId());
    RemoveTree(folder_);
    ASSERT_TRUE(::CreateDirectoryA(folder_.c_str(), nullptr)) << folder_;
    ASSERT_TRUE(::CreateDirectoryA((folder_ + "\\ZUNO").c_str(), nullptr));
    ASSERT_TRUE(::SetCurrentDirectoryA(folder_.c_str()));
}

void CScratchFolderTest::TearDown()
{
    ::SetCurrentDirectoryA(previous_.c_str());
    RemoveTree(folder_);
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
        ADD_FAILURE() << "table script: " << error.Text();
        return;
    }
    dialog_ = std::make_unique<CTileTableDlg>();
    dialog_->SetTableScript(table);
    running_ = dialog_->CreateFrame(nullptr);
    wintest::PumpMessages(50);
}

CRunningTable::~CRunningTable()
{
    if (dialog_ && dialog_->m_hWnd != nullptr)
        dialog_->DestroyWindow();
    wintest::PumpMessages(0);
}

std::vector<std::string> CRunningTable::NewSounds()
{
    const std::vector<std::string>& all = dialog_->SoundLog();
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(soundsSeen_, all.size())),
                                   all.end());
    soundsSeen_ = all.size();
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
