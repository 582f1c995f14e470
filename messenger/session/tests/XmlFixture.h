// Parses a stanza or element written as XML text into a gloox Tag for the tests.
#pragma once
#include <memory>
#include <string>

#include "BeginNativeHeaders.h"
#include <gloox/parser.h>
#include <gloox/tag.h>
#include <gloox/taghandler.h>
#include "EndNativeHeaders.h"

inline std::unique_ptr<gloox::Tag> ParseXml(const std::string& xml)
{
    struct Catcher : gloox::TagHandler
    {
        void handleTag(gloox::Tag* tag) override { root.reset(tag); }
        std::unique_ptr<gloox::Tag> root;
    } catcher;
    // The parser treats its first element as a stream root: wrap the text in one.
    gloox::Parser parser(&catcher, false);
    std::string data = "<fixture>" + xml + "</fixture>";
    parser.feed(data);
    if (!catcher.root || catcher.root->children().empty())
        return nullptr;
    return std::unique_ptr<gloox::Tag>(catcher.root->children().front()->clone());
}
