#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2 || (std::strcmp(argv[1], "run") != 0 && std::strcmp(argv[1], "demo") != 0)) {
        std::fprintf(stderr, "usage: qorhost run SCRIPT.json | qorhost demo [OUTDIR]\n");
        return 2;
    }
    std::fprintf(stderr, "qorhost: not built yet\n");
    return 1;
}
