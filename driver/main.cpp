// Vodivaze: reads an input file (and an optional parameter file) and runs the
// job it names.
#include "driver/reza_vadevudi.hpp"

int main(int argc, char** argv) { return driver::reza_Vadevudi(argc, argv); }
