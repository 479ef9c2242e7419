#pragma once
// What a document reports as it changes. The document calls these at once, in the middle of its work;
// observers queue what they need and deliver it later. Only the isolation-mode calls are meant to be
// answered synchronously: they come before and after the state changes, and the observer may call back
// into the document from them.

#include "platform/host/document/art_types.h"

namespace qorhost {

class Document;

class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    virtual void selectionChanged(Document&) {}
    // Geometry, style, name, flags or tree position of an art changed (also for new art).
    virtual void artChanged(Document&, ArtId) {}
    virtual void artDisposed(Document&, ArtId) {}
    // Something inside the edit group of this plug-in art changed; it has been marked dirty.
    virtual void pluginArtEdited(Document&, ArtId) {}
    // A dictionary changed: of an art, or of the document itself (kNoArt).
    virtual void dictionaryChanged(Document&, ArtId) {}
    // Anything else of the document changed: styles, gradients, swatches, symbols, layers, settings.
    virtual void documentChanged(Document&) {}
    // A symbol was added to the document or deleted from it (reported besides documentChanged).
    virtual void symbolsChanged(Document&) {}
    // Isolation mode: `entering` says which way it goes.
    virtual void beforeIsolationChange(Document&, bool /*entering*/) {}
    virtual void isolationChanged(Document&, bool /*entered*/) {}
    // The whole content was replaced from a snapshot (undo, redo, revert of a drag).
    virtual void restored(Document&) {}
};

}  // namespace qorhost
