// Writes the scanner's test pictures into the directory given.
#include <exception>
#include <iostream>

#include "support/TestPictureSet.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-test-pictures <directory>\n";
        return 2;
    }
    try {
        TestPictureSet::writeAll(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "make-test-pictures: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
