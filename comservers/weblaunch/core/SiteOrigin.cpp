#include "SiteOrigin.h"

namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

uint32_t DefaultPort(const std::string& scheme)
{
    if (scheme == "http")
        return 80;
    if (scheme == "https")
        return 443;
    return 0;
}

// Dot-separated labels of letters, digits and inner hyphens; no empty label (so no leading,
// doubled or trailing dot).
bool ParseHost(std::string_view text, std::string& host)
{
    if (text.empty())
        return false;
    size_t labelStart = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '.') {
            size_t length = i - labelStart;
            if (length == 0 || length > 63 || text[labelStart] == '-' || text[i - 1] == '-')
                return false;
            labelStart = i + 1;
            continue;
        }
        char c = text[i];
        if (!IsAlpha(c) && !IsDigit(c) && c != '-')
            return false;
    }
    host.clear();
    for (char c : text)
        host.push_back(Lower(c));
    return true;
}

bool ParsePort(std::string_view text, uint32_t& port)
{
    if (text.empty() || text.size() > 5)
        return false;
    uint32_t value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return false;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    if (value == 0 || value > 65535)
        return false;
    port = value;
    return true;
}

// The origin and where the authority ends.
bool ParseOriginPrefix(std::string_view url, tagSiteOrigin& origin, size_t& authorityEnd)
{
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F)
            return false;
    }
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsAlpha(url[0]))
        return false;
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        char c = url[i];
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.')
            return false;
        scheme.push_back(Lower(c));
    }
    if (url.substr(colon + 1, 2) != "//")
        return false;

    size_t authorityStart = colon + 3;
    authorityEnd = url.find_first_of("/?#\\", authorityStart);
    if (authorityEnd == std::string_view::npos)
        authorityEnd = url.size();
    else if (url[authorityEnd] == '\\')
        return false;  // browsers read it as '/', other parsers as part of the host
    std::string_view authority = url.substr(authorityStart, authorityEnd - authorityStart);
    if (authority.find('@') != std::string_view::npos)
        return false;

    std::string_view hostText = authority;
    uint32_t port = DefaultPort(scheme);
    size_t portColon = authority.find(':');
    if (portColon != std::string_view::npos) {
        hostText = authority.substr(0, portColon);
        if (!ParsePort(authority.substr(portColon + 1), port))
            return false;
    }
    std::string host;
    if (!ParseHost(hostText, host))
        return false;
    origin.scheme = std::move(scheme);
    origin.host = std::move(host);
    origin.port = port;
    return true;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

bool ParseUrlOrigin(std::string_view url, tagSiteOrigin& origin)
{
    size_t authorityEnd = 0;
    return ParseOriginPrefix(url, origin, authorityEnd);
}

CAllowedSites::CAllowedSites(std::string_view setting)
{
    while (!setting.empty()) {
        size_t end = setting.find(';');
        std::string_view entry = Trim(setting.substr(0, end));
        setting = end == std::string_view::npos ? std::string_view() : setting.substr(end + 1);

        tagSiteOrigin origin;
        size_t authorityEnd = 0;
        if (!ParseOriginPrefix(entry, origin, authorityEnd))
            continue;
        std::string_view rest = entry.substr(authorityEnd);
        if (!rest.empty() && rest != "/")
            continue;
        m_sites.push_back(std::move(origin));
    }
}

bool CAllowedSites::Allows(std::string_view pageUrl) const
{
    tagSiteOrigin origin;
    if (!ParseUrlOrigin(pageUrl, origin))
        return false;
    for (const tagSiteOrigin& site : m_sites) {
        if (site == origin)
            return true;
    }
    return false;
}
