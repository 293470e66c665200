/* The C interface of the basis subsystem: includes its interface headers. */
#ifndef VOD_BASIS_H
#define VOD_BASIS_H

#include "basis/basis_dispatch.h"
#include "basis/shell_templates.h"
#include "basis/basis_631g.h"
#include "basis/basis_631g_diffuse.h"
#include "basis/basis_321g.h"
#include "basis/basis_621g.h"
#include "basis/basis_sto3g.h"

#endif
