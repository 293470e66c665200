! Golden text of the six result blocks of the two-site model, written with the
! FORMAT strings of their layouts.  Regenerate tests/data/output with
!   gfortran -ffree-line-length-none -o golden_two_site golden_common.f90 golden_two_site.f90
!   ./golden_two_site ../../tests/data/output
program golden_two_site
  use golden_common
  implicit none
  character(len=200) :: dir, f
  real(8) :: ci(3,2), n2(2,2), t2(2,2), v2(2,2), vint(3,2)
  integer :: pq2i(2,2), bapairmap(3), p, q, r, s, m, k
  call get_command_argument(1, dir)
  f = trim(dir) // '/two_site.txt'
  open(10, file=f, status='replace')
  write(10,'(a)') '# two-site blocks'
  ! write_lcaohf, then one value too wide for f10.5
  write(10,'(a)') '#'
  write(10,'(a)') '#'
  write(10,'(a)') '# LCAO-MO energy [eV]'
  write(10,'(a,f10.5,a,f10.5)') '#  W1 = ', -15.73345678d0, ' , W2 = ', 18.234567891d0
  write(10,'(a)') '#'
  write(10,'(a)') '#'
  write(10,'(a)') '# LCAO-MO energy [eV]'
  write(10,'(a,f10.5,a,f10.5)') '#  W1 = ', -123456.7d0, ' , W2 = ', 0.000004d0
  ! write_energy_ci
  write(10,'(a)') '#'
  write(10,'(a)') '#'
  write(10,'(a)') '# The CI correration energy'
  write(10,'(a,f15.8,a,f15.9,a)') '#  Ecor = ', -0.5595123456d0, ' [eV] = ', -0.5595123456d0 / hartree, ' [a.u.]'
  ! write_ci_matrix with leading dimension 3
  ci = reshape((/ -31.25d0, -4.5d0, 99d0, -4.5d0, -2.125d0, 99d0 /), (/ 3, 2 /))
  write(10,'(a)') '#'
  write(10,'(a)') '#'
  write(10,'(a,a)') '#           The CI Matrix [eV]  ', '            The CI Matrix [a.u.]'
  write(10,'(a,2f15.10,a,2f15.10)') '#  ', ci(1,1), ci(1,2), '  ', ci(1,1) / hartree, ci(1,2) / hartree
  write(10,'(a,2f15.10,a,2f15.10)') '#  ', ci(2,1), ci(2,2), '  ', ci(2,1) / hartree, ci(2,2) / hartree
  ! write_h2_ci for n = 2 with every pair kept
  n2 = reshape((/ 1d0, 0.6593182d0, 0.6593182d0, 1d0 /), (/ 2, 2 /))
  t2 = reshape((/ 20.68d0, 6.1d0, 6.1d0, 20.68d0 /), (/ 2, 2 /))
  v2 = reshape((/ -50.0d0, -32.5d0, -32.5d0, -50.0d0 /), (/ 2, 2 /))
  pq2i = reshape((/ 1, 2, 2, 3 /), (/ 2, 2 /))
  bapairmap = (/ 1, 2, 3 /)
  vint = reshape((/ 21.078d0, 12.085d0, 15.501d0, 8.0826d0, 100.5d0, -7.25d0 /), (/ 3, 2 /))
  write(10,'(a)') '#'
  write(10,'(a)') '#'
  write(10,'(a,a,a)') '#           N         ', '          T [a.u.]    ', '          V [a,u.]    '
  do p = 1, 2
    write(10,'(a,2f10.6,a,2f10.6,a,2f10.6)') '# ', n2(p,1), n2(p,2), ' |', t2(p,1) / hartree, t2(p,2) / hartree, &
      ' |', v2(p,1) / hartree, v2(p,2) / hartree
  end do
  write(10,'(a)') '#'
  write(10,'(a)') '#    p q r s     (pqrs) [a.u.]   '
  do s = 1, 2
    do r = 1, 2
      do q = 1, 2
        do p = 1, 2
          call ij2mn(3, bapairmap(pq2i(p,q)), bapairmap(pq2i(r,s)), m, k)
          write(10,'(a,4i2,a,f16.10)') '#   ', p, q, r, s, '  ', vint(m,k) / hartree
        end do
      end do
    end do
  end do
  ! write_instability_ks, twice (the second too wide for f5.2), and _hf
  write(10,'(a)') '#'
  write(10,'(a)') '# Instability of the conventional configuration is detected.'
  write(10,'(a,f5.2)') '# Initial Rho is set to the Spin-density-wave w/ c = ', 0.35d0
  write(10,'(a)') '#'
  write(10,'(a)') '# Instability of the conventional configuration is detected.'
  write(10,'(a,f5.2)') '# Initial Rho is set to the Spin-density-wave w/ c = ', 123.0d0
  write(10,'(a)') '#'
  write(10,'(a)') '# Instability of the conventional configuration is detected.'
  write(10,'(a)') '# Initial Rho is set to the Spin-density-wave of LCAO-MO HF.'
  close(10)
contains
  subroutine ij2mn(n, i, j, m, k)
    integer, intent(in) :: n, i, j
    integer, intent(out) :: m, k
    integer :: a, b
    a = min(i, j)
    b = max(i, j)
    if (a > n / 2 + 1) then
      m = b - a + 1
      k = n - a + 2
    else
      m = b
      k = a
    end if
  end subroutine ij2mn
end program golden_two_site
