// Keeps the host library non-empty while it grows.
namespace qorhost { int hostAnchor = 0; }
