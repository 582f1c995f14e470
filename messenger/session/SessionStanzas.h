// The two payloads the session reads itself instead of through gloox's roster and vCard
// managers: the roster query and the vcard-temp element, each kept as the element it is.
#pragma once
#include <memory>
#include <string>

#include "BeginNativeHeaders.h"
#include <gloox/stanzaextension.h>
#include <gloox/tag.h>
#include "EndNativeHeaders.h"

const int kExtFriendRoster = gloox::ExtUser + 1;
const int kExtProfileCard = gloox::ExtUser + 2;

// An element held whole: an empty one of its name and namespace for a request.
class CElementExtension : public gloox::StanzaExtension
{
public:
    CElementExtension(int type, const char* name, const char* xmlns, const gloox::Tag* element);
    const gloox::Tag* element() const { return m_element.get(); }

    const std::string& filterString() const override { return m_filter; }
    gloox::Tag* tag() const override;

protected:
    std::string m_name;
    std::string m_xmlns;
    std::string m_filter;
    std::unique_ptr<gloox::Tag> m_element;
};

class CRosterQuery : public CElementExtension
{
public:
    explicit CRosterQuery(const gloox::Tag* element = nullptr);
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override { return new CRosterQuery(tag); }
    gloox::StanzaExtension* clone() const override { return new CRosterQuery(element()); }
};

class CProfileCardQuery : public CElementExtension
{
public:
    explicit CProfileCardQuery(const gloox::Tag* element = nullptr);
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override { return new CProfileCardQuery(tag); }
    gloox::StanzaExtension* clone() const override { return new CProfileCardQuery(element()); }
};
