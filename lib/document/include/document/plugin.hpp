#pragma once

namespace doc {

class Document;

// Hosts that must see every document as it is made (to put a shared style
// sheet under it, say) register a plugin. Documents made with
// create_document() and load_document_from_memory() are announced once they
// are complete, their own style sheet included.
class Plugin {
public:
    enum EventClass { EventClassDocument = 2 };

    virtual ~Plugin() = default;
    // The kinds of events the plugin wants, as EventClass bits.
    virtual int event_classes() const = 0;
    virtual void on_document_load(Document& document) = 0;
};

// A plugin stays registered until unregistered; registering one twice
// announces documents to it once.
void register_plugin(Plugin* plugin);
void unregister_plugin(Plugin* plugin);
void notify_document_load(Document& document);

} // namespace doc
