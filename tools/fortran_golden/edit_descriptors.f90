! Prints, for each line "descriptor value" read from standard input, one C++
! table row {"descriptor", "value", "[field]"} with the field exactly as the
! GNU Fortran runtime writes the value under that descriptor.  The rows are
! pasted into tests/output/formatter_test.cpp; the build never runs this.
!   gfortran -o edit_descriptors edit_descriptors.f90
!   ./edit_descriptors < edit_descriptor_cases.txt
program edit_descriptors
  implicit none
  character(len=32) :: desc, val
  character(len=64) :: fmt
  character(len=200) :: field
  real(8) :: x
  integer :: i, ios
  do
    read(*, *, iostat=ios) desc, val
    if (ios /= 0) exit
    fmt = '("[",' // trim(desc) // ',"]")'
    select case (desc(1:1))
    case ('I')
      read(val, *) i
      write(field, fmt) i
    case ('A')
      write(field, fmt) trim(val)
    case default
      read(val, *) x
      write(field, fmt) x
    end select
    write(*, '(7A)') '    {"', trim(desc), '", "', trim(val), '", "', trim(field), '"},'
  end do
end program edit_descriptors
