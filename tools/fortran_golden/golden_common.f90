! Shared pieces of the golden-block programs: element symbols and the water
! fixture.  The C++ tests build the same fixture (tests/output/fixture.hpp).
module golden_common
  implicit none
  real(8), parameter :: bohr = 0.5291772108805446d0
  real(8), parameter :: hartree = 27.211385041184638d0
contains
  function smb(z) result(s)
    integer, intent(in) :: z
    character(len=2) :: s
    character(len=2), parameter :: table(54) = (/ &
      'H ','He','Li','Be','B ','C ','N ','O ','F ','Ne','Na','Mg','Al','Si','P ','S ','Cl','Ar', &
      'K ','Ca','Sc','Ti','V ','Cr','Mn','Fe','Co','Ni','Cu','Zn','Ga','Ge','As','Se','Br','Kr', &
      'Rb','Sr','Y ','Zr','Nb','Mo','Tc','Ru','Rh','Pd','Ag','Cd','In','Sn','Sb','Te','I ','Xe' /)
    s = table(z)
  end function smb

  ! An integer in Iw, or in I0 where Iw would print asterisks.
  function iw(n, w) result(s)
    integer, intent(in) :: n, w
    character(len=:), allocatable :: s
    character(len=20) :: t
    character(len=8) :: fmt
    write(fmt,'(A,I0,A)') '(I', w, ')'
    write(t, fmt) n
    if (index(t(1:w), '*') > 0) write(t, '(I0)') n
    s = trim(t)
  end function iw

  ! Water with a ghost: atoms O, H, H, ghost O.
  subroutine water(natom, xyz, zatom, zbasis)
    integer, intent(out) :: natom, zatom(4), zbasis(4)
    real(8), intent(out) :: xyz(3,4)
    natom = 4
    xyz(:,1) = (/ 0.0d0, 0.0d0, 0.1173d0 /)
    xyz(:,2) = (/ 0.0d0, 0.7572d0, -0.4692d0 /)
    xyz(:,3) = (/ 0.0d0, -0.7572d0, -0.4692d0 /)
    xyz(:,4) = (/ -12.5d0, 3.25d0, 100.0d0 /)
    zatom = (/ 8, 1, 1, 0 /)
    zbasis = (/ 8, 1, 1, 8 /)
  end subroutine water
end module golden_common
