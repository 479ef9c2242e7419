// Keeps the plug-in library non-empty while it grows.
namespace qor { int codeAnchor = 0; }
