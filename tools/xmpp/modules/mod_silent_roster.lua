-- A server that never answers a client's roster request: the request is taken and dropped,
-- before the roster module would answer it.
module:hook("iq/self/jabber:iq:roster:query", function(event)
	if event.stanza.attr.type == "get" then
		return true;
	end
end, 100);
