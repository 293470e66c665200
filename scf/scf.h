/* The C interface of the scf subsystem: includes its interface headers. */
#ifndef VOD_SCF_H
#define VOD_SCF_H

#include "scf/density_update.h"
#include "scf/two_electron.h"
#include "scf/scf_drivers.h"
#include "scf/job_drivers.h"
#include "scf/host_optimizers.h"
#include "scf/line_search.h"

#endif
