/*
 * Keeps a private clone of a payload element and gives out further clones, so no stanza shares its
 * memory.
 */
#include "SessionStanzas.h"

// The filter tells gloox which payloads to match, for example
// "/iq/query[@xmlns='jabber:iq:roster']" for CRosterQuery.
CElementExtension::CElementExtension(int type, const char* name, const char* xmlns, const gloox::Tag* element)
    : gloox::StanzaExtension(type),
      m_name(name),
      m_xmlns(xmlns),
      m_filter(std::string("/iq/") + name + "[@xmlns='" + xmlns + "']"),
      m_element(element ? element->clone() : nullptr)
{}

// The caller owns the result, whether clone or empty request element.
gloox::Tag* CElementExtension::tag() const
{
    if (m_element)
        return m_element->clone();
    gloox::Tag* empty = new gloox::Tag(m_name);
    empty->setXmlns(m_xmlns);
    return empty;
}

CRosterQuery::CRosterQuery(const gloox::Tag* element)
    : CElementExtension(kExtFriendRoster, "query", "jabber:iq:roster", element)
{}

CProfileCardQuery::CProfileCardQuery(const gloox::Tag* element)
    : CElementExtension(kExtProfileCard, "vCard", "vcard-temp", element)
{}
