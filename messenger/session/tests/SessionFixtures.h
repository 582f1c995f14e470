// The test fixtures of the session's tests against the test server.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>

#include "SessionTestKit.h"

const int kWait = 15000;  // the bound of a wait for what must come; it ends as soon as it does
const int kQuiet = 700;   // how long "nothing arrives" is watched

class SessionLive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TestServerFromEnvironment(server))
            GTEST_SKIP() << "no test XMPP server: SUITE_XMPP_HOST, SUITE_XMPP_PORT and SUITE_XMPP_CA "
                            "are not set (run under scripts/with-desktop --xmpp)";
    }
    tagTestServer server;
};

// Tests that restart or reconfigure a server use a private instance, so the shared one keeps
// serving the other tests.
class PrivateServer : public SessionLive
{
protected:
    void SetUp() override
    {
        SessionLive::SetUp();
        if (IsSkipped())
            return;
        dir = (server.dir.empty() ? std::string("/tmp/suite-xmpp") : server.dir) + "-private";
    }
    void TearDown() override
    {
        if (!dir.empty())
            RunServerScript("stop", dir, 0, "");
    }
    bool Start(const std::string& certificate, const std::string& modules = "")
    {
        if (RunServerScript("start", dir, privatePort, certificate, modules) != 0)
            return false;
        const std::string env = dir + "/env.sh";
        FILE* file = std::fopen(env.c_str(), "r");
        if (!file)
            return false;
        char line[512];
        while (std::fgets(line, sizeof line, file)) {
            int port = 0;
            if (std::sscanf(line, "export SUITE_XMPP_PORT=%d", &port) == 1)
                privatePort = port;
        }
        std::fclose(file);
        server.port = privatePort;
        server.caFile = dir + "/certs/ca.crt";
        return true;
    }
    // How often the server's log says the account logged in.
    int Logins(const std::string& account)
    {
        FILE* file = std::fopen((dir + "/prosody.log").c_str(), "r");
        if (!file)
            return 0;
        int count = 0;
        char line[2048];
        const std::string mark = "Authenticated as " + account + "@";
        while (std::fgets(line, sizeof line, file))
            count += std::strstr(line, mark.c_str()) != nullptr;
        std::fclose(file);
        return count;
    }
    std::string dir;
    int privatePort = 0;
};
