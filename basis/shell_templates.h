/* Shell templates: each writes the seven function slots of one shell, given
   that shell's columns lmsh(2,7), ncart(7), lmncart(3,3,7), cfcart(3,7);
   slots beyond the template are zeroed.  p slots are y, z, x; d slots xy, yz,
   z^2-type, xz, x^2-y^2 and the r^2 function; f slots M = -3..3. */
#ifndef VOD_BASIS_SHELL_TEMPLATES_H
#define VOD_BASIS_SHELL_TEMPLATES_H

#include "foundation/export.h"

VOD_BEGIN_C

RUZEVOD_API void lmlmn_sonly(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void lmlmn_ponly(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void lmlmn_sandp(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void lmlmn_donly(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void lmlmn_fonly(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void lmlmn_ss(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void lmlmn_sss(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void lmlmn_ssss(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void lmlmn_sssss(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart);
RUZEVOD_API void lmlmn_pp(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart);

VOD_END_C

#endif
