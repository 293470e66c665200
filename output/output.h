/* The C interface of the output subsystem: includes its interface headers. */
#ifndef VOD_OUTPUT_H
#define VOD_OUTPUT_H

#include "output/bond_blocks.h"
#include "output/cube_files.h"
#include "output/energy_blocks.h"
#include "output/header_blocks.h"
#include "output/mode_files.h"
#include "output/moments.h"
#include "output/optimisation_blocks.h"
#include "output/orbital_tables.h"
#include "output/populations.h"
#include "output/scf_log.h"
#include "output/vibration_blocks.h"

#endif
