// Keeps the framework library non-empty while it grows.
namespace hdi::core { int frameworkAnchor = 0; }
