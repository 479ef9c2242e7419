// The module's only export is PluginMain (see exports.map); it is defined by the framework's entry point.
