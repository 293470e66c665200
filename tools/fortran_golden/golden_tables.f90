! Golden text of the optimisation and memory blocks, the orbital tables, the
! vibration blocks and the normal-mode and spectrum files, written with the
! FORMAT statements of their layouts.  Regenerate tests/data/output with
!   gfortran -ffree-line-length-none -o golden_tables golden_common.f90 golden_tables.f90
!   ./golden_tables ../../tests/data/output
program golden_tables
  use golden_common
  implicit none
  character(len=200) :: dir
  call get_command_argument(1, dir)
  call optimisation(trim(dir) // '/optimisation.txt')
  call levels(trim(dir) // '/levels.txt')
  call waves(trim(dir) // '/waves.txt')
  call vibration(trim(dir) // '/vibration.txt')
  call modes(trim(dir))
contains
  function zeroed(v) result(w)
    real(8), intent(in) :: v(3)
    real(8) :: w(3)
    w = v
    where (abs(w) < 5.0d-7) w = 0d0
  end function zeroed

  subroutine optimisation(f)
    character(len=*), intent(in) :: f
    real(8) :: xyz(3,3), grad(3,3), g(3), s(3), vint, ks
    integer :: i
    xyz = reshape((/ 0d0, 0d0, 0.1173d0, 0d0, 0.7572d0, -0.4692d0, 0d0, -0.7572d0, -0.4692d0 /), (/ 3, 3 /))
    grad = reshape((/ 4.9d-7, -6.0d-7, 0.25d0, 1.0d-6, 1.5d0, -0.125d0, -1.0d-6, -1.5d0, -0.125d0 /), (/ 3, 3 /))
    open(10, file=f, status='replace')
    write(10,'(A)') '# optimisation blocks'
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A,I0,A,I0)') '# Linear dependence in basis set is removed. ', 26, ' -> ', 24
    ! incore: (1234, 0, 5), (300000, 0.1, 150), (50000, 12.5, 20)
    call incore(1234, 0d0, 5d0)
    call incore(300000, 0.1d0, 150d0)
    call incore(50000, 12.5d0, 20d0)
    write(10,'(A)') '#'
    write(10,'(A)') '# Position of atoms [A] at the beginning'
    do i = 1, 3
      write(10,'(A,I3,A,3F12.6,A)') '# ', i, '-th atom  ( ', xyz(:,i), ' )'
    end do
    write(10,'(A)') '#'
    write(10,'(A,I0,A)') '# Position of atoms [A] after exploration ', 2, '-th '
    do i = 1, 3
      write(10,'(A,I3,A,3F12.6,A)') '# ', i, '-th atom  ( ', xyz(:,i), ' )'
    end do
    ! write_grad, then write_grad_wmax twice (3 atoms, 0 atoms)
    write(10,'(A)') '# Gradient of Emol x(-1) [eV/A]'
    do i = 1, 3
      write(10,'(A,I3,A,3F12.6,A)') '# ', i, '-th atom  ( ', zeroed(-grad(:,i)), ' )'
    end do
    write(10,'(A)') '# Gradient of Emol x(-1) [eV/A]'
    do i = 1, 3
      write(10,'(A,I3,A,3F12.6,A)') '# ', i, '-th atom  ( ', zeroed(-grad(:,i)), ' )'
    end do
    write(10,'(A,3F12.6)') '#  Norm,Max,Min  ', sqrt(sum(grad**2)), maxval(-grad), minval(-grad)
    write(10,'(A)') '# Gradient of Emol x(-1) [eV/A]'
    write(10,'(A,3F12.6)') '#  Norm,Max,Min  ', 0d0, -huge(1d0), huge(1d0)
    write(10,'(A,F18.9,A)') '# Emol = ', -2078.1234567d0 + 250.75d0, ' [eV]'
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') '# Gradient of Emol x(-1) in [eV/A] and [a.u.]'
    do i = 1, 3
      g = -grad(:,i)
      write(10,'(A,I3,A,3F12.6,A,3F12.6,A)') '#  ', i, '-th atom  ( ', zeroed(g), ' ) = (', &
        zeroed(g*0.5291772108805446d0/27.211385041184638d0), ' )'
    end do
    s = sum(grad, dim=2)
    g = -s
    write(10,'(A,A,3F12.6,A,3F12.6,A)') '#  ', '    Total    ( ', zeroed(g), ' ) = (', &
      zeroed(g*0.5291772108805446d0/27.211385041184638d0), ' )'
    write(10,'(A)') '#'
    write(10,'(A)') '# *** Insufficient RAM size for the MP2 calculation ****'
    write(10,'(A,ES8.2,A)') '#    MP2 = ', 9d0*dble(120)**4/1d9, ' [GB]'
    write(10,'(A)') '#'
    write(10,'(A)') '# *** Insufficient RAM size for the RPA calculation ****'
    vint = 4d0*dble(5000)**2/1d9
    ks = 32d0*dble(2500)**2/1d9
    write(10,'(A,ES8.2,A,A,ES8.2,A)') '#   Vint = ', vint, ' [GB]', '    RPA = ', ks, ' [GB]'
    close(10)
  end subroutine optimisation

  subroutine incore(npair, ks, limit)
    integer, intent(in) :: npair
    real(8), intent(in) :: ks, limit
    real(8) :: vint
    vint = 4d0*dble(npair)**2/1d9
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    if (vint + ks <= limit) then
      write(10,'(A)') '# In-Core SCF:'
    else
      write(10,'(A)') '# Direct SCF (very slow!!):'
    end if
    if (limit < 100d0) then
      write(10,'(A,I0,A,A,ES8.2,A,A,F4.1,A)') '#  Effective NofPair = ', npair, ', ', 'Vint Size = ', vint, &
        ' [GB], ', 'Limit of RAM = ', limit, ' [GB]'
    else
      write(10,'(A,I0,A,A,ES8.2,A,A,F6.1,A)') '#  Effective NofPair = ', npair, ', ', 'Vint Size = ', vint, &
        ' [GB], ', 'Limit of RAM = ', limit, ' [GB]'
    end if
    if (ks > 0.1d0) then
      if (ks < 100d0) then
        write(10,'(A,F4.1,A)') '#  Size of array for Kohn-Sham = ', ks, ' [GB]'
      else
        write(10,'(A,F6.1,A)') '#  Size of array for Kohn-Sham = ', ks, ' [GB]'
      end if
    end if
  end subroutine incore

  function ordinal(k) result(s)
    integer, intent(in) :: k
    character(len=12) :: s
    character(len=2) :: suf
    suf = 'th'
    if (k == 1) suf = 'st'
    if (k == 2) suf = 'nd'
    if (k == 3) suf = 'rd'
    write(s,'(I0,A)') k, suf
  end function ordinal

  ! 13-column labels k1..k2, each in 11 columns plus 2 blanks; trim: last without blanks
  subroutine labels13(k1, k2, trimlast)
    integer, intent(in) :: k1, k2
    logical, intent(in) :: trimlast
    character(len=400) :: row
    character(len=11) :: cell
    character(len=12) :: word
    integer :: k, pos
    row = ''
    pos = 1
    do k = k1, k2
      word = ordinal(k)
      cell = adjustr(word(1:11))
      row(pos:pos+10) = cell
      pos = pos + 13
    end do
    if (trimlast) pos = pos - 2
    row(1:1) = '#'
    write(10,'(A)') row(1:pos-1)
  end subroutine labels13

  subroutine labels9(k1, k2)
    integer, intent(in) :: k1, k2
    character(len=400) :: row
    character(len=12) :: word
    integer :: k, pos
    row = ''
    pos = 1
    do k = k1, k2
      word = ordinal(k)
      row(pos:pos+8) = adjustr(word(1:9))
      pos = pos + 9
    end do
    row(1:1) = '#'
    write(10,'(A)') row(1:pos-1)
  end subroutine labels9

  subroutine level_case(nhomo, n, big)
    integer, intent(in) :: nhomo, n
    real(8), intent(in) :: big
    real(8), allocatable :: e(:,:)
    integer :: i, s, sz, r, k, lo, hi, first
    allocate(e(n,2))
    do s = 1, 2
      do i = 1, n
        e(i,s) = -550.0d0 + 1.37d0*dble(i) + 0.5d0*dble(s-1)
      end do
    end do
    e(1,1) = big
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    if (nhomo >= 306) then
      write(10,'(A)') '# Hartree-Fock/Kohn-Sham levels [eV]  (The last one is LUMO+1.)'
      first = nhomo - 303
      do s = 1, 2
        if (s == 1) write(10,'(A)') '#  spin up'
        if (s == 2) write(10,'(A)') '#  spin down'
        do k = 1, 17
          write(10,'(A,20F9.2)') '# ', (e(i,s), i = first+18*(k-1), min(n, nhomo-286+18*(k-1)))
        end do
      end do
      return
    end if
    write(10,'(A)') '# Hartree-Fock/Kohn-Sham levels [eV]'
    if (nhomo <= 95) then
      sz = 12*((nhomo/12) + 1)
      r = 12
    else if (nhomo <= 197) then
      sz = 198; r = 18
    else if (nhomo <= 287) then
      sz = 288; r = 18
    else
      sz = 306; r = 18
    end if
    if (sz == 12) then
      call labels13(1, min(n,12), .false.)
    else
      do k = 1, sz/r
        if (r == 12) call labels13(12*(k-1)+1, 12*k, .true.)
        if (r == 18) call labels9(18*(k-1)+1, 18*k)
      end do
    end if
    do s = 1, 2
      if (s == 1) write(10,'(A)') '#  spin up'
      if (s == 2) write(10,'(A)') '#  spin down'
      do k = 1, sz/r
        lo = (k-1)*r + 1
        hi = min(n, k*r)
        if (r == 12) write(10,'(A,12F13.6)') '# ', (e(i,s), i = lo, hi)
        if (r == 18) write(10,'(A,20F9.2)') '# ', (e(i,s), i = lo, hi)
      end do
    end do
  end subroutine level_case

  subroutine levels(f)
    character(len=*), intent(in) :: f
    open(10, file=f, status='replace')
    write(10,'(A)') '# level tables'
    call level_case(1, 2, -123456789.0d0)
    call level_case(11, 12, -550.0d0 + 1.37d0)
    call level_case(12, 20, -1234567.0d0)
    call level_case(12, 12, -550.0d0 + 1.37d0)
    call level_case(23, 30, -550.0d0 + 1.37d0)
    call level_case(24, 40, -550.0d0 + 1.37d0)
    call level_case(95, 100, -550.0d0 + 1.37d0)
    call level_case(96, 200, -1234567.0d0)
    call level_case(305, 320, -550.0d0 + 1.37d0)
    call level_case(306, 320, -550.0d0 + 1.37d0)
    call level_case(400, 400, -550.0d0 + 1.37d0)
    close(10)
  end subroutine levels

  subroutine wave_case(nhomo, natom, nbfatm, n)
    integer, intent(in) :: nhomo, natom, nbfatm(natom), n
    real(8), allocatable :: c(:,:,:)
    integer :: i, j, s, a, g, size, lo, hi, mu, off
    allocate(c(n,n,2))
    do s = 1, 2
      do j = 1, n
        do i = 1, n
          c(i,j,s) = dble(mod(i*7 + j*13 + s*5, 29) - 14) / 7.3d0
        end do
      end do
    end do
    c(1,1,1) = -4.0d-7
    c(2,1,1) = -5.0d-7
    c(1,2,2) = 1.0d8
    where (abs(c) < 5.0d-7) c = 0d0
    size = 12
    if (nhomo >= 12) size = 24
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') '# Hartree-Fock/Kohn-Sham orbitals'
    do s = 1, 2
      if (s == 1) write(10,'(A)') '#  spin up'
      if (s == 2) write(10,'(A)') '#  spin down'
      do g = 1, size/12
        lo = 12*(g-1) + 1
        hi = min(n, 12*g)
        if (size == 12) then
          call labels13(1, min(n,12), .false.)
        else
          call labels13(lo, 12*g, .true.)
        end if
        off = 0
        do a = 1, natom
          do mu = off+1, off+nbfatm(a)
            write(10,'(A,12F13.6)') '# ', (c(mu,j,s), j = lo, hi)
          end do
          write(10,'(A)') '#'
          off = off + nbfatm(a)
        end do
        write(10,'(A)') '#'
      end do
    end do
  end subroutine wave_case

  subroutine waves(f)
    character(len=*), intent(in) :: f
    open(10, file=f, status='replace')
    write(10,'(A)') '# coefficient tables'
    call wave_case(1, 2, (/ 1, 1 /), 2)
    call wave_case(11, 3, (/ 9, 0, 4 /), 13)
    call wave_case(12, 2, (/ 14, 6 /), 20)
    call wave_case(12, 1, (/ 12 /), 12)
    call wave_case(23, 2, (/ 13, 13 /), 26)
    close(10)
  end subroutine waves

  subroutine mode_rows(v, first, last, maxrows)
    real(8), intent(in) :: v(:)
    integer, intent(in) :: first, last, maxrows
    integer :: i
    write(10,'(A,12F12.4)') '#', (v(i), i = first, min(last, first+11))
    if (last-first+1 > 12) write(10,'(A,12F12.4)') '#', (v(i), i = first+12, min(last, first+23))
    if (maxrows == 3 .and. last-first+1 > 24) write(10,'(A,12F12.4)') '#', (v(i), i = first+24, min(last, first+35))
  end subroutine mode_rows

  subroutine fixture_modes(n3, ntr, eig, ir, rm, dp)
    integer, intent(in) :: n3, ntr
    real(8), intent(out) :: eig(n3), ir(n3), rm(n3), dp(n3)
    integer :: i
    do i = 1, n3
      if (i <= ntr) then
        eig(i) = 1.0d-20*dble(i) - 3.0d-20
      else
        eig(i) = 1.0d-9*dble(i)
      end if
      ir(i) = 10.5d0*dble(i)
      rm(i) = 0.25d0*dble(i)
      dp(i) = 0.75d0 - 0.01d0*dble(i)
    end do
  end subroutine fixture_modes

  subroutine zpve_line(z, linear)
    real(8), intent(in) :: z
    logical, intent(in) :: linear
    if (linear) then
      write(10,'(A,F10.7,A,F11.8,A,F10.6,A,F10.6,A)') '#  ZPVE = ', z, ' [eV] = ', z/hartree, ' [a.u] = ', &
        z*96.48533646d0, ' [kJ/mol] = ', z*23.06054887d0, ' [kcal/mol]'
    else
      write(10,'(A,F10.7,A,F11.8,A,F10.6,A,F10.6,A)') '#  ZPVE = ', z, ' [eV] =', z/hartree, ' [a.u] = ', &
        z*96.48533646d0, ' [kJ/mol] = ', z*23.06054887d0, ' [kcal/mol]'
    end if
  end subroutine zpve_line

  subroutine vib_case(natom, linear, scalefac, negative)
    integer, intent(in) :: natom
    logical, intent(in) :: linear, negative
    real(8), intent(in) :: scalefac
    real(8), allocatable :: eig(:), ir(:), rm(:), dp(:), nu(:)
    integer :: n3, ntr, i, maxrows
    real(8) :: z
    n3 = 3*natom
    ntr = 6; maxrows = 3
    if (linear) then
      ntr = 5; maxrows = 2
    end if
    allocate(eig(n3), ir(n3), rm(n3), dp(n3), nu(n3))
    call fixture_modes(n3, ntr, eig, ir, rm, dp)
    if (negative) eig(ntr+1) = -2.0d-9
    do i = 1, n3
      nu(i) = sqrt(eig(i))/6.283185307179586d0*1.0d8
    end do
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') '# Eigenvalues NOT corresponding to vibration [1/cm^2] (should be small)'
    write(10,'(A,6ES12.3)') '#', (eig(i)*1.0d16/(6.283185307179586d0**2), i = 1, ntr)
    write(10,'(A)') '#'
    write(10,'(A)') '# Harmonic frequencies (wave-number of electromagnetic wave) [1/cm]'
    call mode_rows(nu, ntr+1, n3, maxrows)
    if (scalefac /= 0d0) then
      write(10,'(A)') '#'
      write(10,'(A,F7.4)') '# Scaled frequencies with an anharmonic correction factor ', scalefac
      call mode_rows(nu*scalefac, ntr+1, n3, maxrows)
    end if
    write(10,'(A)') '#'
    write(10,'(A)') '# Infrared(IR) absorption intensities [km/mol]'
    call mode_rows(ir, ntr+1, n3, maxrows)
    write(10,'(A)') '#'
    write(10,'(A)') '# Raman scattering activities [A^4/amu] (If Raman was off, zeros are listed).'
    call mode_rows(rm, ntr+1, n3, maxrows)
    write(10,'(A)') '#'
    write(10,'(A)') '# Depolarization ratios for plane light (If Raman was off, zeros are listed).'
    call mode_rows(dp, ntr+1, n3, maxrows)
    z = 0d0
    do i = ntr+1, n3
      z = z + 0.5d0*sqrt(eig(i))*1973.269717d0
    end do
    write(10,'(A)') '#'
    write(10,'(A)') '# Zero-point vibration energy w/ Harmonic frequencies'
    call zpve_line(z, linear)
    if (scalefac /= 0d0) then
      z = 0d0
      do i = ntr+1, n3
        z = z + 0.5d0*sqrt(eig(i))*1973.269717d0*scalefac
      end do
      write(10,'(A)') '#'
      write(10,'(A)') '# Zero-point vibration energy'
      call zpve_line(z, linear)
    end if
  end subroutine vib_case

  subroutine temp_case(natom, linear, scalefac)
    integer, intent(in) :: natom
    logical, intent(in) :: linear
    real(8), intent(in) :: scalefac
    real(8), allocatable :: eig(:), ir(:), rm(:), dp(:)
    real(8) :: th(8), f
    integer :: n3, ntr, m, k
    n3 = 3*natom
    ntr = 6
    if (linear) ntr = 5
    allocate(eig(n3), ir(n3), rm(n3), dp(n3))
    call fixture_modes(n3, ntr, eig, ir, rm, dp)
    f = scalefac
    if (f == 0d0) f = 1d0
    if (linear) then
      m = min(n3-5, 6)
    else
      m = min(n3-6, 8)
    end if
    do k = 1, m
      th(k) = sqrt(eig(ntr+k))*1973.269717d0*f/0.02569257912065d0*298.15d0
    end do
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    if (linear) then
      write(10,'(A)') '# Vibrational temperature [K] (up to first six)'
    else
      write(10,'(A)') '# Vibrational temperature [K] (up to first eight)'
    end if
    write(10,'(A,8F12.4)') '#', (th(k), k = 1, m)
  end subroutine temp_case

  subroutine hessian_case(natom)
    integer, intent(in) :: natom
    real(8), allocatable :: h(:,:)
    integer :: j, k, n3
    n3 = 3*natom
    allocate(h(n3,n3))
    do k = 1, n3
      do j = 1, n3
        h(j,k) = dble(mod(j*3 + k*5, 11) - 5)*0.37d0 + 0.001d0*dble(j)
      end do
    end do
    h(2,1) = 4.9d-8
    h(3,1) = -4.9d-8
    h(3,2) = 5.0d-8
    h(n3,1) = -123456.0d0
    where (abs(h) < 5.0d-8) h = 0d0
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') '# Hesse Matrix [eV/A^2]'
    do j = 1, n3
      if (natom <= 3) write(10,'(A,9F14.7)') '# ', (h(j,k), k = 1, j)
      if (natom == 4) write(10,'(A,12F12.5)') '# ', (h(j,k), k = 1, j)
      if (natom == 5) write(10,'(A,15F10.3)') '# ', (h(j,k), k = 1, j)
    end do
  end subroutine hessian_case

  subroutine vibration(f)
    character(len=*), intent(in) :: f
    real(8) :: et(4), ct(4), st(3), mt, eele, enuc, zp, eth, s, cv, cp, e0, e, h, a, g, v, k, pm(3), pol(3,3)
    real(8) :: vals(4), xyz(3,3)
    character(len=8) :: labels(4)
    integer :: i, zb(5), zw(3)
    open(10, file=f, status='replace')
    write(10,'(A)') '# vibration blocks'
    call hessian_case(2)
    call hessian_case(3)
    call hessian_case(4)
    call hessian_case(5)
    call vib_case(3, .false., 0d0, .false.)
    call vib_case(6, .false., 0.9613d0, .true.)
    call vib_case(20, .false., 0d0, .false.)
    call vib_case(3, .true., 0.97d0, .false.)
    call vib_case(4, .true., 0d0, .false.)
    call temp_case(3, .false., 0d0)
    call temp_case(6, .false., 0.9613d0)
    call temp_case(2, .false., 0d0)
    call temp_case(3, .true., 0d0)
    call temp_case(4, .true., 0.97d0)
    ! thermochemistry
    et = (/ 0.0385d0, 0.0385d0, 0.0021d0, 0.0257d0 /)
    ct = (/ 1.5d0, 1.5d0, 0.0271828d0, 1.0d0 /)
    st = (/ 0.00150d0, 0.00045d0, 0.0000123d0 /)
    mt = 16.78d9
    eele = -2078.1234567d0; enuc = 250.75d0; zp = 0.5678d0
    eth = et(1) + et(2) + et(3)
    s = st(1) + st(2) + st(3)
    cv = ct(1) + ct(2) + ct(3)
    cp = cv + ct(4)
    e0 = eele + enuc + zp
    e = e0 + eth
    h = e0 + eth + et(4)
    a = e - 298.15d0*s
    g = h - 298.15d0*s
    v = 299792458.0d0*sqrt(cp/cv*0.02569257912065d0/mt)
    k = 0.02569257912065d0/298.15d0
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(2A)') '# Thermal properties at the room temperature 298.15 [K]', &
      ' and the standard air pressure 101.325 [kPa]'
    write(10,'(A)') '#'
    write(10,'(A)') '#  Thermal energies per mol [kJ/mol]'
    write(10,'(A,F12.6,A,F12.6,A,F12.6,A,F12.6)') '#    Tra: ', et(1)*96.48533646d0, ',    Rot: ', &
      et(2)*96.48533646d0, ',    Vib: ', et(3)*96.48533646d0, ',    Tot: ', eth*96.48533646d0
    write(10,'(A)') '#'
    write(10,'(A)') '#  Entropy per mol [J/mol.K]'
    write(10,'(A,F12.6,A,F12.6,A,F12.6,A,F12.6)') '#    Tra: ', st(1)*(96.48533646d0*1000), ',    Rot: ', &
      st(2)*(96.48533646d0*1000), ',    Vib: ', st(3)*(96.48533646d0*1000), ',    Tot: ', s*(96.48533646d0*1000)
    write(10,'(A)') '#'
    write(10,'(A)') '#  Energy, Enthalpy, and Helmholtz and Gibbs free energy'
    labels = (/ '#   E = ', '#   H = ', '#   A = ', '#   G = ' /)
    vals = (/ e, h, a, g /)
    do i = 1, 4
      write(10,'(A,F16.7,A,F16.8,A,F16.5,A,F16.6,A)') labels(i), vals(i), ' [eV] =', vals(i)/hartree, ' [a.u] = ', &
        vals(i)*96.48533646d0, ' [kJ/mol] = ', vals(i)*23.06054887d0, ' [kcal/mol]'
    end do
    write(10,'(A)') '#'
    write(10,'(A)') '#  Molar heat capacity if molecular system in gas phase at 298.15 [K]'
    write(10,'(A,F4.1,A,F10.7,A,F10.4,A,F10.5,A)') '#   Cv = ', ct(1)+ct(2), ' + ', ct(3), ' [R] =', &
      cv*k*96.48533646d0*1000, ' [J/(mol.K)] =', cv*k*23.06054887d0*1000, ' [cal/(mol.K)]'
    write(10,'(A,F4.1,A,F10.7,A,F10.4,A,F10.5,A)') '#   Cp = ', ct(1)+ct(2)+ct(4), ' + ', ct(3), ' [R] =', &
      cp*k*96.48533646d0*1000, ' [J/(mol.K)] =', cp*k*23.06054887d0*1000, ' [cal/(mol.K)]'
    write(10,'(A)') '#'
    write(10,'(A)') '#  Sound velocity if molecular system in gas phase at 298.15 [K]'
    write(10,'(A,F10.5,A)') '#   V = ', v, ' [m/s]'
    ! inertia: non-linear, then linear
    pm = (/ 0.0345d0, 0.0667d0, 0.1012d0 /)
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A,I0)') '# Non-linear Molecule, Symmetry Number = ', 2
    write(10,'(A)') '#'
    write(10,'(A)') '# Molecular weight'
    write(10,'(A,F12.6,A,F12.6,A)') '#  ', mt/510998.9273d0/1822.8885d0, ' [amu] = ', mt*1.0d-9, ' [GeV/c^2]'
    write(10,'(A)') '#'
    ! The program widens a field that would overflow (a blank, then the digits); the golden holds that form.
    write(10,'(A)') '# Rotational constants [1/cm]'
    write(10,'(A,3F15.7)') '#', (1973.269717d0/(pm(i)*12.566370614359172d0)*1.0d8, i = 3, 1, -1)
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A,I0)') '# Linear Molecule, Symmetry Number = ', 2
    write(10,'(A)') '#'
    write(10,'(A)') '# Molecular weight'
    write(10,'(A,F12.6,A,F12.6,A)') '#  ', mt/510998.9273d0/1822.8885d0, ' [amu] = ', mt*1.0d-9, ' [GeV/c^2]'
    write(10,'(A)') '#'
    write(10,'(A)') '# Rotational constants [1/cm]'
    write(10,'(A,F15.7)') '#', 1973.269717d0/(pm(2)*12.566370614359172d0)*1.0d8
    pol = reshape((/ 9.5d0, -4.0d-7, 0.0123d0, -4.0d-7, 8.25d0, 5.0d-7, 0.0123d0, 5.0d-7, 1234567.0d0 /), (/ 3, 3 /))
    where (abs(pol) < 5.0d-7) pol = 0d0
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') '# Polarizability tensor  [A^3]'
    do i = 1, 3
      write(10,'(A,3F13.6)') '# ', pol(i,:)
    end do
    zb = (/ 8, 26, 30, 48, 47 /)
    write(10,'(A)') '#'
    do i = 1, 5
      if ((zb(i) >= 21 .and. zb(i) <= 29) .or. (zb(i) >= 39 .and. zb(i) <= 47)) then
        write(10,'(A,I3,A,I2,A,A2,A)') '#  !!! Transition metal exists at ', i, '-th, Z=', zb(i), ' ', smb(zb(i)), '.'
      end if
    end do
    write(10,'(A)') '#  !!! Binding energy and BSSE may not be precise.'
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') repeat('#', 66)
    write(10,'(A)') '# CAUTION' // repeat(' ', 56) // '#'
    write(10,'(A)') '#  The results written below are Hartree-Fock results.           #'
    write(10,'(A)') repeat('#', 66)
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') repeat('#', 66)
    write(10,'(A)') '# CAUTION' // repeat(' ', 56) // '#'
    write(10,'(A)') '# The above SCF parameters were used in the Hessian calculation. #'
    write(10,'(A)') repeat('#', 66)
    xyz = reshape((/ 0d0, 0d0, 0.1173d0, 0d0, 0.7572d0, -0.4692d0, 0d0, -0.7572d0, -0.4692d0 /), (/ 3, 3 /))
    zw = (/ 8, 1, 1 /)
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') '# Symbol and Cartesian coordinates[A] of atoms in molecule'
    do i = 1, 3
      write(10,'(A2,3F17.10)') smb(zw(i)), xyz(:,i)
    end do
    close(10)
  end subroutine vibration

  subroutine xyz_case(f, natom, z, xyz, linear)
    character(len=*), intent(in) :: f
    integer, intent(in) :: natom, z(natom)
    real(8), intent(in) :: xyz(3,natom)
    logical, intent(in) :: linear
    real(8), allocatable :: eig(:), ir(:), rm(:), dp(:), vec(:,:)
    integer :: n3, ntr, i, j, a
    n3 = 3*natom
    ntr = 6
    if (linear) ntr = 5
    allocate(eig(n3), ir(n3), rm(n3), dp(n3), vec(n3,n3))
    call fixture_modes(n3, ntr, eig, ir, rm, dp)
    do j = 1, n3
      do i = 1, n3
        vec(i,j) = dble(mod(i*5 + j*3, 13) - 6) / 9.7d0
      end do
    end do
    vec(1,ntr+1) = -4.0d-11
    vec(2,ntr+1) = 5.0d-11
    where (abs(vec) < 5.0d-11) vec = 0d0
    open(10, file=f, status='replace')
    do i = ntr+1, n3
      write(10,'(I0)') natom
      write(10,'(A,I3,A,F12.4,A)') 'Normal vibration', i-ntr, '-th', sqrt(eig(i))/6.283185307179586d0*1.0d8, ' [1/cm]'
      do a = 1, natom
        write(10,'(A2,6F17.10)') smb(z(a)), xyz(:,a), vec(3*(a-1)+1:3*a, i)
      end do
    end do
    close(10)
  end subroutine xyz_case

  subroutine modes(dir)
    character(len=*), intent(in) :: dir
    real(8) :: xyz(3,3), co2(3,3), sp(5,4)
    integer :: p
    xyz = reshape((/ 0d0, 0d0, 0.1173d0, 0d0, 0.7572d0, -0.4692d0, 0d0, -0.7572d0, -0.4692d0 /), (/ 3, 3 /))
    co2 = reshape((/ 0d0, 0d0, 0d0, 0d0, 0d0, 1.16d0, 0d0, 0d0, -1.16d0 /), (/ 3, 3 /))
    call xyz_case(dir // '/vibrate_water.xyz', 3, (/ 8, 1, 1 /), xyz, .false.)
    call xyz_case(dir // '/vibrate_co2.xyz', 3, (/ 6, 8, 8 /), co2, .true.)
    sp = reshape((/ 0d0, 0d0, 0d0, 0d0, 0d0, &
                    1d0, 1.234567d-3, 12345.678d0, 1.0d7, 0.5d0, &
                    1500.25d0, 0.09999994d0, 999999.5d0, -2.5d-8, 123.456789d0, &
                    4500d0, 1.0d0, 0.1d0, 100.0d0, 1.0d-300 /), (/ 5, 4 /))
    open(10, file=dir // '/spectra.txt', status='replace')
    write(10,'(A)') '# IR absorption and Raman scattering spectra'
    write(10,'(A)') '#'
    write(10,'(A)') '#  where activities are convoluted by a Lorentzian with a width w=10 [cm^-1]'
    write(10,'(A)') '#    L(k) = 2/Pi*w/(4(k-k0)^2 + w^2)'
    write(10,'(A)') '#'
    write(10,'(A)') '#                         Harmonic frequencies                                  Scaled frequencies'
    write(10,'(A)') '#'
    write(10,'(A)') '#  k [cm^-1]    IR(k) [km/mol/cm^-1]    Raman(k) [A^4/amu/cm^-1]           IR(k)                  Raman(k) '
    do p = 1, 4
      write(10,'(F10.2,6X,G16.6,10X,G16.6,10X,G16.6,10X,G16.6)') sp(:,p)
    end do
    close(10)
  end subroutine modes
end program golden_tables
