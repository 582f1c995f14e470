#include "SessionStanzas.h"

CElementExtension::CElementExtension(int type, const char* name, const char* xmlns, const gloox::Tag* element)
    : gloox::StanzaExtension(type),
      name_(name),
      xmlns_(xmlns),
      filter_(std::string("/iq/") + name + "[@xmlns='" + xmlns + "']"),
      element_(element ? element->clone() : nullptr)
{}

gloox::Tag* CElementExtension::tag() const
{
    if (element_)
        return element_->clone();
    gloox::Tag* empty = new gloox::Tag(name_);
    empty->setXmlns(xmlns_);
    return empty;
}

CRosterQuery::CRosterQuery(const gloox::Tag* element)
    : CElementExtension(kExtFriendRoster, "query", "jabber:iq:roster", element)
{}

CProfileCardQuery::CProfileCardQuery(const gloox::Tag* element)
    : CElementExtension(kExtProfileCard, "vCard", "vcard-temp", element)
{}
