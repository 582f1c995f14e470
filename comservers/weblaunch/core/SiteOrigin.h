#pragma once
// The site check of the launcher: which web sites may start the installed client. Window-free.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Scheme and host lower-cased; the port is the scheme's default when the URL names none
// (0 for a scheme without a default).
struct tagSiteOrigin
{
    std::string scheme;
    std::string host;
    uint32_t port = 0;

    bool operator==(const tagSiteOrigin&) const = default;
};

// Reads the origin at the start of an absolute URL "scheme://host[:port][/?#...]". Strict: no
// user info, no control or space characters anywhere, a plain DNS name or IPv4 host, a port of
// 1..65535 digits. Anything else is refused rather than guessed at.
bool ParseUrlOrigin(std::string_view url, tagSiteOrigin& origin);

// The deployment's list of allowed sites: origins "scheme://host[:port]" separated by ';'.
// An entry that is not a bare origin (a path, user info) is ignored, never widened.
class CAllowedSites
{
public:
    explicit CAllowedSites(std::string_view setting);

    // True only when the page URL parses and its origin equals an entry exactly.
    bool Allows(std::string_view pageUrl) const;
    size_t Count() const { return m_sites.size(); }

private:
    std::vector<tagSiteOrigin> m_sites;
};
