! Golden text of the result-file header blocks, the energy and property
! blocks, the bond-geometry blocks and the SCF log, written with the FORMAT
! statements of their layouts.  Regenerate tests/data/output with
!   gfortran -ffree-line-length-none -o golden_header golden_common.f90 golden_header.f90
!   ./golden_header ../../tests/data/output
program golden_header
  use golden_common
  implicit none
  character(len=200) :: dir
  integer :: natom, zatom(4), zbasis(4), i
  real(8) :: xyz(3,4)
  call get_command_argument(1, dir)
  call water(natom, xyz, zatom, zbasis)
  call header(trim(dir) // '/header.txt')
  call host_header(trim(dir) // '/header_host.txt')
  call energy(trim(dir) // '/energy.txt')
  call bonds(trim(dir) // '/bond.txt')
  call scflog(trim(dir) // '/scf_log.txt')
contains
  subroutine header(f)
    character(len=*), intent(in) :: f
    integer :: it(4)
    real(8) :: ra(4), th(4)
    open(10, file=f, status='replace')
    write(10,'(3A)') '# Structure of ', 'water', ' obtained in a Molecular Orbital calculation'
    call theory_block('B3LYP')
    call theory_block('SVWN5')
    call theory_block('SVWN3')
    call theory_block('HF')
    call basis_block('6-31Gx', 10, 25, 1)
    call basis_block('6-31GxC', 10, 26, 2)
    call basis_block('6-21G', 1, 1, 0)
    call basis_block('unknown', 3, 44720, 3)
    write(10,'(A)') '#'
    write(10,'(3A)') '#  Start Rho etc are loaded from [ ', 'structure_water.bin', ' ]'
    it = (/ 32, 32, 16, 16 /); ra = (/ 0.5d0, 0.5d0, 0.25d0, 0.7d0 /); th = (/ 1d-9, 1d-9, 1d-8, 5d-7 /)
    call scf_block(it, ra, th)
    it = (/ 1000, 7, -5, 999 /); ra = (/ 10.0d0, 0.125d0, 0.375d0, 100.0d0 /); th = (/ 2.5d-9, 9.6d-10, 1d0, 0d0 /)
    call scf_block(it, ra, th)
    it = (/ 2147483647, -100, -99, 1000000 /)
    call scf_block(it, ra, th)
    write(10,'(A)') '#'
    write(10,'(A,I0,A,I0,A,I0)') '#  Number of alpha, beta, and total electrons: ', 5, ' + ', 4, ' = ', 9
    write(10,'(A,I0)') '#  Number of atoms: ', 4 - 1
    write(10,'(A)') '#'
    write(10,'(A)') '#  Position of atom                                       Z_atom'
    do i = 1, natom
      write(10,'(A,3F15.10,A,I2,A,I2)') '#   (', xyz(:,i), ' ) [A]    ', zatom(i), '  ', zbasis(i)
    end do
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A,F12.8,A)') '# Electron mass = ', 510.9989273d0, '  [keV]'
    write(10,'(A,F14.10,A)') '# Coupling Constant = ', 137.035999074d0, ' ^-1'
    write(10,'(A,F14.8,A)') '# hbar*c = ', 1973.269717d0, ' [eV.A]'
    write(10,'(A)') '#'
    write(10,'(A,F11.8,A,F11.8,A)') '# 1 [eV] = ', 96.48533646d0, ' [kJ/mol] = ', 23.06054887d0, ' [kcal/mol]'
    write(10,'(A,F12.9,A,F12.9,A)') '# kB*298.15[K] =', 0.02569257912065d0, ' [eV] =', 0.5924849764080911d0, &
      ' [kcal/mol]'
    write(10,'(A)') '#'
    write(10,'(A,F14.10,A)') '# Bohr radius  = ', bohr, ' [A]'
    write(10,'(A,F14.10,A)') '# Hartree unit = ', hartree, ' [eV]'
    write(10,'(A)') '#'
    close(10)
  end subroutine header

  subroutine theory_block(t)
    character(len=*), intent(in) :: t
    write(10,'(A)') '#'
    write(10,'(2A)') '#  used theory/functional name is ', t
    if (t == 'SVWN' .or. t == 'B3LYP') then
      write(10,'(A)') '#   (We use VWN5 fitted to the Ceperley-Alder QMC data.)'
      write(10,'(A)') '#   (The other common parametrisation, VWN3, is fitted to RPA data.)'
    else if (t == 'SVWN3' .or. t == 'B3LYP3') then
      write(10,'(A)') '#   (We use VWN3 fitted to RPA data.)'
    end if
  end subroutine theory_block

  ! note: 0 no note, 1 five spherical d, 2 six d, 3 no name line.
  subroutine basis_block(b, nshell, nbas, note)
    character(len=*), intent(in) :: b
    integer, intent(in) :: nshell, nbas, note
    integer :: d1, d2
    character(len=80) :: fmt
    d1 = int(log10(dble(nbas))) + 1
    d2 = int(log10(dble(nbas*nbas+nbas)/2d0)) + 1
    write(10,'(A)') '#'
    if (note /= 3) write(10,'(2A)') '#  used Basis set name is ', b
    if (note == 1) write(10,'(A)') '#   (We use 5 solid spherical harmonics for D)'
    if (note == 2) write(10,'(A)') '#   (We use 6 solid spherical harmonics for D)'
    write(10,'(A)') '#'
    write(fmt,'(A,I0,A,I0,A)') '(A,I', d1, ',A,I', d2, ')'
    write(10,fmt) '#  number of shell = ', nshell, ',  number of shell pair = ', nshell*(nshell+1)/2
    write(10,fmt) '#  number of basis = ', nbas, ',  number of basis pair = ', nbas*(nbas+1)/2
  end subroutine basis_block

  subroutine scf_block(it, ra, th)
    integer, intent(in) :: it(4)
    real(8), intent(in) :: ra(4), th(4)
    write(10,'(A)') '#'
    write(10,'(5A)') '#  SCF iteration at most:', '   HF_Atom = ', iw(it(1), 3), ',       HF_Mole = ', iw(it(3), 3)
    write(10,'(2A,F5.2,A,F5.2)') '#  Ratio of update Rho:  ', '   HF_Atom =', ra(1), ',      HF_Mole =', ra(3)
    write(10,'(2A,ES6.0,A,ES6.0,A)') '#  Decision of converge: ', '   HF_Atom = ', th(1), ',    HF_Mole = ', th(3), ' [eV]'
    write(10,'(A)') '#'
    write(10,'(5A)') '#  SCF iteration at most:', '   KS_Atom = ', iw(it(2), 3), ',       KS_Mole = ', iw(it(4), 3)
    write(10,'(2A,F5.2,A,F5.2)') '#  Ratio of update Rho:  ', '   KS_Atom =', ra(2), ',      KS_Mole =', ra(4)
    write(10,'(2A,ES6.0,A,ES6.0,A)') '#  Decision of converge: ', '   KS_Atom = ', th(2), ',    KS_Mole = ', th(4), ' [eV]'
  end subroutine scf_block

  subroutine host_header(f)
    character(len=*), intent(in) :: f
    open(10, file=f, status='replace')
    write(10,'(4A)') '# Structure of ', 'Fe', ' atom ', 'obtained in a Molecular Orbital calculation'
    write(10,'(A)') '#'
    write(10,'(A,I3)') '#  SCF iteration at most: ', 64
    write(10,'(A,F5.2)') '#  Ratio of update Rho:  ', 0.3d0
    write(10,'(A,ES6.0,A)') '#  Decision of converge:  ', 1d-7, ' [eV]'
    write(10,'(A)') '#'
    write(10,'(2A,I3,A,I3)') '#  SCF iteration at most:', ' Atom = ', 64, ',    Mole = ', 128
    write(10,'(2A,F5.2,A,F5.2)') '#  Ratio of update Rho:  ', ' Atom =', 0.3d0, ',   Mole =', 0.45d0
    write(10,'(2A,ES6.0,A,ES6.0,A)') '#  Decision of converge: ', ' Atom = ', 1d-7, ', Mole = ', 1d-9, ' [eV]'
    write(10,'(A)') '#'
    write(10,'(2A,I3,A,I3)') '#  SCF iteration at most:', ' HF = ', 20, ',    KS = ', 40
    write(10,'(2A,F5.2,A,F5.2)') '#  Ratio of update Rho:  ', ' HF =', 0.5d0, ',   KS =', 0.6d0
    write(10,'(2A,ES6.0,A,ES6.0,A)') '#  Decision of converge: ', ' HF = ', 1d-6, ', KS = ', 1d-8, ' [eV]'
    write(10,'(A)') '#'
    write(10,'(2A)') '#  SCF iteration at most: ', iw(2147483647, 3)
    write(10,'(A,F5.2)') '#  Ratio of update Rho:  ', 0.3d0
    write(10,'(A,ES6.0,A)') '#  Decision of converge:  ', 1d-7, ' [eV]'
    write(10,'(A)') '#'
    write(10,'(5A)') '#  SCF iteration at most:', ' Atom = ', iw(1000, 3), ',    Mole = ', iw(-100, 3)
    write(10,'(2A,F5.2,A,F5.2)') '#  Ratio of update Rho:  ', ' Atom =', 0.3d0, ',   Mole =', 0.45d0
    write(10,'(2A,ES6.0,A,ES6.0,A)') '#  Decision of converge: ', ' Atom = ', 1d-7, ', Mole = ', 1d-9, ' [eV]'
    write(10,'(A)') '#'
    write(10,'(A)') '#  Position of atom                                       Z_atom'
    do i = 1, natom
      write(10,'(A,3F15.10,A,I2)') '#   (', xyz(:,i), ' ) [A]    ', zbasis(i)
    end do
    write(10,'(A)') '#'
    write(10,'(A)') repeat('#', 54)
    write(10,'(A)') '# CAUTION                                            #'
    write(10,'(A)') '# Kohn-Sham calculation of this molecule is unstable.#'
    write(10,'(A)') '# You should check your log file to verify converged.#'
    write(10,'(A)') repeat('#', 54)
    close(10)
  end subroutine host_header

  subroutine two_unit(label, v)
    character(len=*), intent(in) :: label
    real(8), intent(in) :: v
    write(10,'(A10,F16.7,A,F16.8,A)') label, v, ' [eV] = ', v/hartree, ' [a.u.]'
  end subroutine two_unit

  subroutine four_unit(label, v)
    character(len=*), intent(in) :: label
    real(8), intent(in) :: v
    write(10,'(A10,F13.7,A,A,F13.8,A,A,F13.5,A,A,F13.5,A)') label, v, ' [eV]', ' = ', v/hartree, ' [a.u.]', &
      ' = ', v*96.48533646d0, ' [kJ/mol]', ' = ', v*23.06054887d0, ' [kcal/mol]'
  end subroutine four_unit

  subroutine energy(f)
    character(len=*), intent(in) :: f
    real(8) :: etot(3), eele(3), exc(3), enuc, eatoms, eatoms_cp, zpve, emol, mu(3), amu, eqm(3,3)
    real(8) :: edm1(3), edm2(3), qm(4), ql(4), spin(4), nel(3)
    integer :: j
    etot = (/ -2078.1234567d0, 2071.5d0, -4149.6234567d0 /)
    eele = (/ -2100.25d0, 0d0, 0d0 /)
    exc = (/ -250.5d0, -240.125d0, -10.375d0 /)
    enuc = 250.75d0; eatoms = -2070.5d0; eatoms_cp = -2070.625d0; zpve = 0.5678d0
    nel = (/ 4.99999d0, 4.00001d0, 9.0d0 /)
    open(10, file=f, status='replace')
    write(10,'(A)') '# energy blocks'
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') '# Moller-Plesset 2nd order correlation energy'
    write(10,'(A,F13.7,A,F13.8,A)') '#  Emp2 = ', -5.4321d0, ' [eV] = ', -5.4321d0/hartree, ' [a.u.]'
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A,I0)') '# Number of electron from density integration w/ grid points ', 11248
    write(10,'(A,F9.5,A,F9.5,A,F9.5)') '#  N = ', nel(1), ' + ', nel(2), ' = ', nel(3)
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') '# Kohn-Sham Erf, Ex, Ec energies'
    write(10,'(A,F15.7,A,F15.8,A)') '#  E_rf = ', eele(1), ' [eV] = ', eele(1)/hartree, ' [a.u.]'
    write(10,'(A,F15.7,A,F15.8,A)') '#  E_x  = ', exc(2), ' [eV] = ', exc(2)/hartree, ' [a.u.]'
    write(10,'(A,F15.7,A,F15.8,A)') '#  E_c  = ', exc(3), ' [eV] = ', exc(3)/hartree, ' [a.u.]'
    emol = etot(1) + enuc
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') '# Total electron energy'
    write(10,'(A,F16.7,A,F16.8,A,A,F9.6,A)') '#  Eele = ', etot(1), ' [eV] = ', etot(1)/hartree, ' [a.u.]', &
      '         (Virial ratio =', -etot(3)/etot(2), ')'
    write(10,'(A)') '#'
    write(10,'(A)') '# Total molecule energy'
    call two_unit('#  Emol = ', emol)
    write(10,'(A)') '#'
    write(10,'(2A)') '# Total molecule energy from free atoms', ' (containing BSSE)'
    call four_unit('#  Edif = ', emol - eatoms)
    ! write_bsse twice: the second BSSE is zero.
    do j = 1, 2
      write(10,'(A)') '#'
      write(10,'(2A)') '# Basis Set Superposition Error', ' in the Counterpoise method'
      call four_unit('#  BSSE = ', eatoms_cp - eatoms)
      eatoms = eatoms_cp
    end do
    write(10,'(A)') '#'
    write(10,'(2A)') '# Total molecule energy from free atoms', ' after the BSSE correction'
    call four_unit('#  Edif = ', (etot(1) + enuc) - eatoms_cp)
    emol = etot(1) + enuc + zpve
    write(10,'(A)') '#'
    write(10,'(2A)') '# Total molecule energy', ' after the ZPVE correction'
    call two_unit('#  Emol = ', emol)
    write(10,'(A)') '#'
    write(10,'(2A)') '# Total molecule energy from free atoms', ' after the ZPVE correction'
    call four_unit('#  Edif = ', emol - eatoms)
    ! dipole: x below the threshold, y just above, z ordinary
    edm1 = (/ 1.0d-6, -4.0d-6, -0.3912345d0 /)
    edm2 = (/ 3.0d-6, 10.0d-6, 0.0d0 /)
    do j = 1, 3
      mu(j) = edm1(j) + edm2(j)
      if (abs(mu(j)) < 5.0d-6) mu(j) = 0d0
    end do
    amu = sqrt(mu(1)**2 + mu(2)**2 + mu(3)**2)
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') '# Electric dipole moment'
    write(10,'(A,F10.5,A,F10.5,A,F10.5,A,A,F10.5,A,F10.5,A,F10.5,A)') '#  mu = ( ', mu(1), ',', mu(2), ',', mu(3), &
      ' ) [eA]', ' = ( ', mu(1)/bohr, ',', mu(2)/bohr, ',', mu(3)/bohr, ' ) [a.u.]'
    write(10,'(A,F9.5,A,F9.5,A,F9.5,A)') '#   |mu| =', amu, ' [eA] =', amu/bohr, ' [a.u.] =', &
      amu/bohr*2.54174647d0, ' [D]'
    eqm = reshape((/ -5.25d0, -4.0d-7, 1.5d-3, -4.0d-7, -6.125d0, 5.0d-7, 1.5d-3, 5.0d-7, -4.5d0 /), (/ 3, 3 /))
    where (abs(eqm) < 5.0d-7) eqm = 0d0
    write(10,'(A)') '#'
    write(10,'(A)') '# Electric quadrupole moment Qij  [D.A]'
    do j = 1, 3
      write(10,'(A,3F13.6)') '# ', eqm(j,:)/bohr*2.54174647d0
    end do
    qm = (/ -0.65d0, 0.325d0, 0.325d0, 0.0123d0 /)
    ql = (/ -0.45d0, 0.225d0, 0.225d0, -0.0001d0 /)
    ! atom 2 as a ghost: atoms 1, 3 and 4 are listed with their own numbers
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') '# Partial charge [e] (population analysis)'
    write(10,'(A)') '#                   Mulliken       Lowdin'
    do j = 1, 4
      if (j == 2) cycle
      write(10,'(A,I3,A,A2,A,F14.8,F14.8)') '# ', j, '-th, ', smb(zbasis(j)), ' : ', qm(j), ql(j)
    end do
    write(10,'(A)') '#'
    write(10,'(A)') '# Spin contamination'
    write(10,'(A,F10.7,A,F10.7,A,F10.7)') '#  <S^2> = ', 0.7612345d0, ' = ', 0.75d0, ' + ', 0.7612345d0 - 0.75d0
    write(10,'(A)') '#'
    write(10,'(A)') '# Spin contamination'
    write(10,'(A,F10.7,A,F10.7,A,F10.7)') '#  <S^2> = ', 0d0, ' = ', 0d0, ' + ', 0d0
    spin = (/ 0.123456789d0, -0.0054321d0, 12.5d0, 0d0 /)
    write(10,'(A)') '#'
    write(10,'(A)') '# Spin-density at nuclei for ESR'
    do j = 1, 4
      if (j == 2) cycle
      write(10,'(A,I3,A,A2,A,F12.8,A,F12.8,A)') '# ', j, '-th, ', smb(zbasis(j)), ' : ', spin(j), ' [A^-3] = ', &
        bohr**3*spin(j), ' [a.u.^-3]'
    end do
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') '# Atom energies in the theory and basis-set'
    write(10,'(A,I3,A,A2,A,F15.8,A,F15.9,A)') '# ', 1, '-th, ', smb(8), ' : ', -2040.1234d0, ' [eV] = ', &
      -2040.1234d0/hartree, ' [a.u.]'
    write(10,'(A,I3,A,A2,A,F15.8,A,F15.9,A)') '# ', 2, '-th, ', smb(1), ' : ', -13.6d0, ' [eV] = ', &
      -13.6d0/hartree, ' [a.u.]'
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') '# Total electron energy'
    write(10,'(A,F16.8,A,F15.9,A,A,F9.6,A)') '#  Eele = ', etot(1), ' [eV] = ', etot(1)/hartree, ' [a.u.]', &
      '         (Virial ratio =', -etot(3)/etot(2), ')'
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') '# Atom radius from the outmost orbital'
    write(10,'(A,F10.7,A,F10.7,A)') '#  <1/r>^-1  = ', 1.2345678d0, ' [A] = ', 1.2345678d0/bohr, ' [a.u.]'
    ! occupancy: Fe (flags 1/0), Y with an unbound vacant alpha, Zn (nothing)
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') '# Occupancy of 4s orbital'
    write(10,'(A,I2,A)') '#  alpha: 4s is occupied at ', 13, '-th level.'
    write(10,'(A,I2,A)') '#  beta:  4s is  vacant  at ', 0, '-th level.'
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') '# Occupancy of 5s orbital'
    write(10,'(A)') '#  alpha: 5s is  vacant  and unbound.'
    write(10,'(A,I2,A)') '#  beta:  5s is  vacant  at ', 20, '-th level.'
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    write(10,'(A)') '# Occupancy of 5s orbital'
    write(10,'(A,I2,A)') '#  beta:  5s is occupied at ', 19, '-th level.'
    close(10)
  end subroutine energy

  subroutine length_line(label, v)
    character(len=*), intent(in) :: label
    real(8), intent(in) :: v
    write(10,'(A,F9.6,A,F9.6,A)') label, v, ' [A] = ', v/bohr, ' [a.u.]'
  end subroutine length_line

  subroutine angle_line(label, v)
    character(len=*), intent(in) :: label
    real(8), intent(in) :: v
    write(10,'(A,F8.4,A)') label, v, ' [deg]'
  end subroutine angle_line

  subroutine bonds(f)
    character(len=*), intent(in) :: f
    character(len=9) :: st
    integer :: stage
    open(10, file=f, status='replace')
    write(10,'(A)') '# bond blocks'
    do stage = 0, 1
      st = '#  Input:'
      if (stage == 1) st = '#  Final:'
      write(10,'(A)') '#'
      call length_line(st // ' Ax PF-len is ', 1.58d0)
      call length_line('#         Eq PF-len is ', 1.53d0)
      write(10,'(A)') '#'
      call length_line(st // ' C-C Length is ', 1.0d0)
      call length_line('#         C-H Length is ', 1.09d0)
      call angle_line('#         HCH Angle  is  ', 107.8d0)
      call angle_line('#         Dihedral < is  ', 180.0d0)
      write(10,'(A)') '#'
      call length_line(st // ' O-O Length is ', 1.475d0)
      call length_line('#         O-H Length is ', 0.95d0)
      call angle_line('#         OOH Angle  is  ', 94.8d0)
      call angle_line('#         Dihedral < is  ', -100.0d0)
      write(10,'(A)') '#'
      call length_line(st // ' B H Length is ', 1.19d0)
      call angle_line('#         HBH Angle  is  ', 121.0d0)
      call length_line('#         B-H Length is ', 1.33d0)
      call angle_line('#         HBH Angle  is  ', 97.0d0)
      write(10,'(A)') '#'
      call length_line(st // ' CO-Length   is ', 1.166d0)
      call length_line('#         CCl-Length  is ', 1.746d0)
      call angle_line('#         ClCCl-Angle is  ', 111.8d0)
      write(10,'(A)') '#'
      call length_line(st // ' CO-Length is ', 1.208d0)
      call length_line('#         CH-Length is ', 1.116d0)
      call angle_line('#         HCH-Angle is  ', 116.5d0)
      write(10,'(A)') '#'
      call length_line(st // ' C-H  length is ', 1.073d0)
      call length_line('#         C-Cl length is ', 1.767d0)
      call angle_line('#         Cl-C-Cl angle is  ', 1000.0d0)
      write(10,'(A)') '#'
      call length_line(st // ' NN-Length is ', 1.128d0)
      call length_line('#         NO-Length is ', 1.184d0)
      call angle_line('#         NNO-Angle is  ', 180.0d0)
      write(10,'(A)') '#'
      call length_line(st // ' CC-Length is ', 1.339d0)
      call length_line('#         CH-Length is ', 1.087d0)
      call angle_line('#         HCH-Angle is  ', 117.4d0)
      write(10,'(A)') '#'
      call length_line(st // ' CC-Length is ', 1.203d0)
      call length_line('#         CH-Length is ', 1.063d0)
      write(10,'(A)') '#'
      call length_line(st // ' Bond-Length is ', 0.9572d0)
      call angle_line('#         Bond-Angle  is  ', 104.52d0)
      write(10,'(A)') '#'
      call length_line(st // ' Bond-Length is ', 0.7414d0)
    end do
    ! stage 2 and -1: the separator alone
    write(10,'(A)') '#'
    write(10,'(A)') '#'
    close(10)
  end subroutine bonds

  subroutine cycle_line(iopt, isrc, iscf, emol, dm, rmsd)
    integer, intent(in) :: iopt, isrc, iscf
    real(8), intent(in) :: emol, dm(3), rmsd
    real(8) :: mu(3)
    integer :: k
    do k = 1, 3
      mu(k) = dm(k)
      if (.not. abs(mu(k)) >= 5.0d-6) mu(k) = 0d0
    end do
    write(10,'(3I5,A,F18.9,A,A,F10.5,A,F10.5,A,F10.5,A,A,F12.9)') iopt, isrc, iscf, '   ', emol, '    ', ' ( ', &
      mu(1), ',', mu(2), ',', mu(3), ' ) ', '    ', rmsd
  end subroutine cycle_line

  subroutine scflog(f)
    character(len=*), intent(in) :: f
    real(8) :: z, nan
    z = 0d0
    nan = z/z
    open(10, file=f, status='replace')
    write(10,'(A)') '# iopt isrc iscf        Emol [eV]           Electric dipole moment mu [eA]         RMSD of Rho'
    call cycle_line(1, 1, 1, -2078.25d0 + 250.5d0, (/ 4.9d-6, 6.0d-6, -0.25d0 + 0.125d0 /), 0.0123456789d0)
    call cycle_line(1, 1, 2, -1d7, (/ nan, -4.9d-6, 1.5d0 /), 1d-9)
    write(10,'(A)') ''
    call cycle_line(2, 3, 12, (-2100.5d0 + (-250.25d0)) + 250.75d0, (/ 0.1d0 + 0.2d0, 0d0, -6.0d-6 /), 5d-11)
    close(10)
  end subroutine scflog
end program golden_header
