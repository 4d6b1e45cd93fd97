// A test program that records how it was started: it writes its working
// directory and each argument, NUL-terminated, to "argv.out" in its working
// directory and to standard output. An argument "exit=N" makes it end with
// status N.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    std::string record = std::filesystem::current_path().string();
    record += '\0';
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        record += argv[i];
        record += '\0';
        if (std::strncmp(argv[i], "exit=", 5) == 0) {
            status = std::atoi(argv[i] + 5);
        }
    }
    // Renamed into place when written: a test waiting for a detached run
    // never reads the record half made.
    if (FILE* out = std::fopen("argv.out.part", "wb")) {
        std::fwrite(record.data(), 1, record.size(), out);
        std::fclose(out);
        std::rename("argv.out.part", "argv.out");
    }
    std::fwrite(record.data(), 1, record.size(), stdout);
    return status;
}
